/*
 * Scans JSON text once, byte by byte, and reports the first bracket or comma that breaks a limit.
 * A stack of open arrays and objects, indexed by depth, tells whether a comma separates members.
 * No syntax is checked.
 */
#include "engine/core/JsonNesting.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::string At(const std::string& what, std::size_t offset) {
    return what + " (at byte " + std::to_string(offset) + ")";
}

} // namespace

std::string JsonNestingProblem(std::string_view text, int maxDepth, int maxMembers) {
    // Brackets and commas outside strings are what the parser would build.
    struct Open {
        bool object = false;
        int members = 0;
    };
    // Slot 0 stands for the text outside brackets. Depth is checked before it is used as an index,
    // so maxDepth + 1 slots are enough.
    std::vector<Open> open(static_cast<std::size_t>(std::max(maxDepth, 0)) + 1);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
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
            if (++depth > maxDepth) {
                return At("nests deeper than " + std::to_string(maxDepth) + " levels", i);
            }
            // Counting starts at one because n commas separate n + 1 members: with maxMembers 2,
            // {"a":1,"b":2,"c":3} is reported at its second comma.
            open[static_cast<std::size_t>(depth)] = Open{c == '{', 1};
        } else if (c == ']' || c == '}') {
            // Stray closing brackets must not take the index below zero.
            depth = std::max(depth - 1, 0);
        } else if (c == ',' && open[static_cast<std::size_t>(depth)].object &&
                   ++open[static_cast<std::size_t>(depth)].members > maxMembers) {
            return At("object has more than " + std::to_string(maxMembers) + " members", i);
        }
    }
    return {};
}

} // namespace engine
