#include "engine/serialization/JsonFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {

namespace {

/// The largest shipped content file is under 0.5 MB and parsed JSON takes tens of times its text in
/// memory; a file far beyond that is a mistake or an attack, not content.
constexpr std::size_t kMaxJsonFileBytes = 16u * 1024u * 1024u;
/// Shipped files nest under 20 levels; copying and writing values recurses once per level. It leaves
/// room for objects nested as deep as the scene reader takes them (two levels each).
constexpr int kMaxJsonFileDepth = 256;

} // namespace

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label) {
    std::string problem;
    const std::optional<std::string> text = ReadBoundedFile(file, kMaxJsonFileBytes, problem);
    if (!text) {
        Log::Error(label + ": " + problem);
        return std::nullopt;
    }
    problem = JsonNestingProblem(*text, kMaxJsonFileDepth, kAnyNumberOfMembers);
    if (!problem.empty()) {
        Log::Error(label + ": " + problem);
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        Log::Error(label + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    }
}

} // namespace engine
