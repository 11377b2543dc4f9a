/*
 * Loads the whole text first and parses it second, turning a failure of either step into a log
 * line and an empty result.
 */
#include "engine/serialization/JsonFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Error(label + ": file not found");
        return std::nullopt;
    }
    // Parse errors alone are caught here; other exceptions pass to the caller.
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        Log::Error(label + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    }
}

} // namespace engine
