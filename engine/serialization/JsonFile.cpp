#include "engine/serialization/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Log::Error(label + ": file not found");
        return std::nullopt;
    }
    std::stringstream text;
    text << stream.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        Log::Error(label + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    }
}

} // namespace engine
