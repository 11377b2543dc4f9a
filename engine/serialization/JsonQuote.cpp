#include "engine/serialization/JsonQuote.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

/// Enough to recognise the value in an error line; a whole value could be megabytes.
constexpr std::size_t kMaxQuotedChars = 120;
constexpr const char* kCut = "...";

struct Open {
    const Json* container;
    Json::const_iterator next;
    bool first;
};

// Only the part of a text that can still show is escaped.
std::string QuoteText(const std::string& text) {
    return Json(text.substr(0, kMaxQuotedChars)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes a plain value, or opens a list or object for the caller's loop to walk.
void Put(const Json& value, std::string& out, std::vector<Open>& open) {
    if (value.is_structured()) {
        out += value.is_object() ? '{' : '[';
        open.push_back({&value, value.begin(), true});
    } else if (value.is_string()) {
        out += QuoteText(value.get_ref<const std::string&>());
    } else {
        out += value.dump();
    }
}

} // namespace

std::string QuoteJson(const Json& value) {
    std::string out;
    std::vector<Open> open;
    Put(value, out, open);
    while (!open.empty() && out.size() <= kMaxQuotedChars) {
        Open& top = open.back();
        if (top.next == top.container->end()) {
            out += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (!top.first) {
            out += ',';
        }
        top.first = false;
        const Json::const_iterator item = top.next++;
        if (top.container->is_object()) {
            out += QuoteText(item.key()) + ":";
        }
        Put(*item, out, open);
    }
    if (out.size() > kMaxQuotedChars) {
        std::size_t cut = kMaxQuotedChars;
        // Not inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0u) == 0x80u) {
            --cut;
        }
        out.resize(cut);
        out += kCut;
    }
    return out;
}

} // namespace engine
