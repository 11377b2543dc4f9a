/*
 * Reads files below the packaged folder as size-limited bytes, as JSON or straight into declared
 * fields, with the relative path as the label in error lines. Asset references met while fields
 * are read go back through Assets::Load.
 */
#include "engine/assets/AssetFile.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/platform/Application.h"
#include "engine/serialization/JsonFile.h"

namespace engine {

std::optional<std::string> ReadAssetBytes(const std::string& file, std::size_t maxBytes) {
    const std::filesystem::path full = Application::PackagedFolder() / file;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(full, error);
    if (error) {
        Log::Error(file + ": file not found");
        return std::nullopt;
    }
    // Checked before the read, so an oversized file is turned down without being loaded into
    // memory.
    if (size > maxBytes) {
        Log::Error(file + ": " + std::to_string(size) + " bytes is more than the " +
                   std::to_string(maxBytes) + " allowed");
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadTextFile(full);
    if (!bytes) {
        Log::Error(file + ": file cannot be read");
    }
    return bytes;
}

std::optional<Json> ReadAssetJson(const std::string& path) {
    const std::string label = path + ".json";
    return ReadJsonFile(Application::PackagedFolder() / label, label);
}

bool ReadAssetFieldList(const std::string& path, const std::vector<FieldInfo>& fields, void* owner,
                        AssetFileContext& context) {
    std::optional<Json> json = ReadAssetJson(path);
    // The field reader runs only when there is JSON; dereferencing the empty optional would be
    // undefined.
    return json && ReadFieldList(fields, owner, *json, "", context);
}

std::string AssetName(const std::string& path) {
    // For "materials/Brick" the slash is at 9 and the name starts at 10; a path without a slash is
    // its own name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Object* AssetFileContext::LoadAsset(const std::string& path) {
    return Assets::Load(path);
}

} // namespace engine
