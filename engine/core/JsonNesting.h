#pragma once

#include <limits>
#include <string>
#include <string_view>

namespace engine {

/// No limit on the members of one object, for parsers that keep them in a sorted map, where many
/// members cost no more than many list items.
constexpr int kAnyNumberOfMembers = std::numeric_limits<int>::max();

/// The first place where JSON text nests arrays and objects deeper than maxDepth, or gives one object
/// more than maxMembers members ("nests deeper than 64 levels (at byte 80)"); empty when there is none.
/// It is found from the text alone, before a parser builds anything; text that is not JSON is left to
/// the parser to refuse.
std::string JsonNestingProblem(std::string_view text, int maxDepth, int maxMembers);

} // namespace engine
