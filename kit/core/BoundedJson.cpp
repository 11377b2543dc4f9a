#include "kit/core/BoundedJson.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tarvik::Sdk::Foundation {

namespace {

[[noreturn]] void Refuse(const std::string& what, size_t offset) {
    throw std::invalid_argument("JSON " + what + " (at byte " + std::to_string(offset) + ")");
}

} // namespace

nlohmann::ordered_json ParseBoundedJson(std::string_view text) {
    // Brackets and commas outside strings are what the parser would build; text that is not JSON is left
    // to the parser to refuse.
    struct Open {
        bool object = false;
        int members = 0;
    };
    std::array<Open, kMaxJsonDepth + 1> open{};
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
                Refuse("nests deeper than " + std::to_string(kMaxJsonDepth) + " levels", i);
            }
            open[size_t(depth)] = Open{c == '{', 1};
        } else if (c == ']' || c == '}') {
            depth = std::max(depth - 1, 0);
        } else if (c == ',' && open[size_t(depth)].object &&
                   ++open[size_t(depth)].members > kMaxJsonObjectMembers) {
            Refuse("object has more than " + std::to_string(kMaxJsonObjectMembers) + " members", i);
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
