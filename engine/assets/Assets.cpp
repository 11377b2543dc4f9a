/*
 * Loads packaged JSON files into objects owned by one process-wide cache; callers get raw pointers
 * that hold until UnloadAll. Load looks in the cache first, then reads the file and either wraps
 * it whole as a Template or creates the type it names and fills in the fields. A load that returns
 * null leaves nothing behind, so the next call tries again.
 */
#include "engine/assets/Assets.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/serialization/JsonQuote.h"
#include "engine/serialization/Types.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::unique_ptr<Object>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Object>> cache;
    return cache;
}

// A function-local static exists from its first use, so handlers can be added whatever the order
// in which other files' statics start up.
std::vector<std::function<void()>>& UnloadHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

} // namespace

Object* Assets::Load(const std::string& path) {
    auto cached = Cache().find(path);
    if (cached != Cache().end()) {
        return cached->second.get();
    }
    const std::string label = path + ".json";
    std::optional<Json> file = ReadAssetJson(path);
    if (!file) {
        return nullptr;
    }
    if (!file->is_object() || !file->contains("type")) {
        return Cache().emplace(path, std::make_unique<Template>(path, std::move(*file))).first->second.get();
    }
    const Json& typeName = (*file)["type"];
    const TypeInfo* info = typeName.is_string() ? Types::Find(typeName.get<std::string>()) : nullptr;
    if (info == nullptr || info->create == nullptr) {
        Log::Error(label + ": '" + QuoteJson(typeName) + "' is not a registered data-asset type");
        return nullptr;
    }
    std::unique_ptr<Object> made = info->create();
    // The object still belongs to made here, so the early return for a wrong type also destroys
    // it.
    auto* asset = dynamic_cast<ScriptableObject*>(made.get());
    if (asset == nullptr) {
        Log::Error(label + ": '" + info->name + "' is not a ScriptableObject");
        return nullptr;
    }
    asset->path_ = path;
    asset->SetName(AssetName(path));
    // Cached before its fields are read, so that assets naming each other resolve.
    Cache().emplace(path, std::move(made));
    // Without "fields" the asset keeps the values it was created with. The result of the read is
    // not looked at: an asset with bad fields is still returned and stays cached.
    if (file->contains("fields")) {
        AssetFileContext reader(label);
        ReadDeclaredFields(*info, *asset, (*file)["fields"], reader);
    }
    // Still valid after the move above, which handed over ownership but left the object where it
    // was.
    return asset;
}

void Assets::UnloadAll() {
    Cache().clear();
    // Handlers run in the order they were added. One that added another would grow the vector
    // during this walk and could invalidate it.
    for (const std::function<void()>& handler : UnloadHandlers()) {
        handler();
    }
}

void Assets::AddUnloadHandler(std::function<void()> handler) {
    UnloadHandlers().push_back(std::move(handler));
}

namespace {
const bool assetsRegistered = ProcessStateRegistry::Register("Assets", &Assets::UnloadAll);
} // namespace

} // namespace engine
