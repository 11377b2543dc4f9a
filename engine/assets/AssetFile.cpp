#include "engine/assets/AssetFile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/platform/Application.h"
#include "engine/serialization/JsonFile.h"

namespace engine {

namespace {

// The file inside the packaged folder; none (logged) when the path leaves it.
std::optional<std::filesystem::path> Packaged(const std::string& file) {
    std::optional<std::filesystem::path> full = PathInside(Application::PackagedFolder(), file);
    if (!full) {
        Log::Error(file + ": the path leaves the assets folder");
    }
    return full;
}

} // namespace

std::optional<std::string> ReadAssetBytes(const std::string& file, std::size_t maxBytes) {
    const std::optional<std::filesystem::path> full = Packaged(file);
    if (!full) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> bytes = ReadBoundedFile(*full, maxBytes, problem);
    if (!bytes) {
        Log::Error(file + ": " + problem);
    }
    return bytes;
}

std::optional<Json> ReadAssetJson(const std::string& path) {
    const std::string label = path + ".json";
    const std::optional<std::filesystem::path> full = Packaged(label);
    return full ? ReadJsonFile(*full, label) : std::nullopt;
}

bool ReadAssetFieldList(const std::string& path, const std::vector<FieldInfo>& fields, void* owner,
                        AssetFileContext& context) {
    std::optional<Json> json = ReadAssetJson(path);
    return json && ReadFieldList(fields, owner, *json, "", context);
}

std::string AssetName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Object* AssetFileContext::LoadAsset(const std::string& path) {
    return Assets::Load(path);
}

} // namespace engine
