/*
 * Parses JSON text within fixed limits and measures the nesting of values already built. The
 * limits are checked on the raw text, before the library's parser runs.
 */
#include "kit/core/BoundedJson.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonNesting.h"

namespace Tarvik::Sdk::Foundation {

nlohmann::ordered_json ParseBoundedJson(std::string_view text) {
    const std::string problem = engine::JsonNestingProblem(text, kMaxJsonDepth, kMaxJsonObjectMembers);
    if (!problem.empty()) {
        throw std::invalid_argument("JSON " + problem);
    }
    return nlohmann::ordered_json::parse(text);
}

int JsonDepth(const nlohmann::ordered_json& value) {
    int deepest = 0;
    // A list on the heap takes the place of recursion; each entry pairs a value with the number of
    // containers around it.
    std::vector<std::pair<const nlohmann::ordered_json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [json, depth] = pending.back();
        pending.pop_back();
        if (!json->is_structured()) {
            continue;
        }
        // An empty container counts as a level too: [1,[]] gives 1 for the outer array and 2 for
        // the inner.
        deepest = std::max(deepest, depth + 1);
        for (const nlohmann::ordered_json& item : *json) {
            pending.emplace_back(&item, depth + 1);
        }
    }
    return deepest;
}

} // namespace Tarvik::Sdk::Foundation
