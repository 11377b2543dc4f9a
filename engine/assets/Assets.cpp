#include "engine/assets/Assets.h"

#include <memory>
#include <unordered_map>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/platform/Application.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Types.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::unique_ptr<Object>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Object>> cache;
    return cache;
}

/// Reads the fields of a data asset; its references may only name other assets.
class DataAssetReader final : public ReadContext {
protected:
    Object* FindLocal(int /*id*/) override { return nullptr; }
    Object* LoadAsset(const std::string& path) override { return Assets::Load(path); }
};

} // namespace

Object* Assets::Load(const std::string& path) {
    auto cached = Cache().find(path);
    if (cached != Cache().end()) {
        return cached->second.get();
    }
    const std::string label = path + ".json";
    std::optional<Json> file = ReadJsonFile(Application::PackagedFolder() / label, label);
    if (!file) {
        return nullptr;
    }
    if (!file->is_object() || !file->contains("type")) {
        return Cache().emplace(path, std::make_unique<Template>(path, std::move(*file))).first->second.get();
    }
    const Json& typeName = (*file)["type"];
    const TypeInfo* info = typeName.is_string() ? Types::Find(typeName.get<std::string>()) : nullptr;
    if (info == nullptr || info->create == nullptr) {
        Log::Error(label + ": '" + typeName.dump() + "' is not a registered data-asset type");
        return nullptr;
    }
    std::unique_ptr<Object> made = info->create();
    auto* asset = dynamic_cast<ScriptableObject*>(made.get());
    if (asset == nullptr) {
        Log::Error(label + ": '" + info->name + "' is not a ScriptableObject");
        return nullptr;
    }
    asset->path_ = path;
    const std::size_t slash = path.find_last_of('/');
    asset->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    // Cached before its fields are read, so that assets naming each other resolve.
    Cache().emplace(path, std::move(made));
    if (file->contains("fields")) {
        DataAssetReader reader;
        reader.file = label;
        ReadDeclaredFields(*info, *asset, (*file)["fields"], reader);
    }
    return asset;
}

void Assets::UnloadAll() {
    Cache().clear();
}

namespace {
const bool registered = ProcessStateRegistry::Register("Assets", &Assets::UnloadAll);
} // namespace

} // namespace engine
