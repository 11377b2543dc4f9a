#include "kit/core/BoundedJson.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tarvik::Sdk::Foundation {

namespace {

[[noreturn]] void ThrowTooDeep(size_t offset) {
    throw std::invalid_argument("JSON nests deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels (at byte " + std::to_string(offset) + ")");
}

} // namespace

nlohmann::ordered_json ParseBoundedJson(std::string_view text) {
    // Brackets outside strings are the nesting the parser would build; text that is not JSON is left
    // to the parser to refuse.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                ThrowTooDeep(i);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return nlohmann::ordered_json::parse(text);
}

int JsonDepth(const nlohmann::ordered_json& value) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::ordered_json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [json, depth] = pending.back();
        pending.pop_back();
        if (!json->is_structured()) {
            continue;
        }
        deepest = std::max(deepest, depth + 1);
        for (const nlohmann::ordered_json& item : *json) {
            pending.emplace_back(&item, depth + 1);
        }
    }
    return deepest;
}

} // namespace Tarvik::Sdk::Foundation
