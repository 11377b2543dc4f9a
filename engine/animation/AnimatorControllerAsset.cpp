/*
 * Loads animator controllers by asset path and shares them. A JSON reference goes through
 * ReadSharedAsset to LoadAnimatorController, whose cache calls LoadFromFile only for a path it
 * does not hold yet; a null from there is not stored, so the next request reads the file again.
 */
#include "engine/animation/AnimatorControllerAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"

namespace engine {

namespace {

/// Controllers are a few kilobytes of states; a larger file is not one.
constexpr std::size_t kMaxControllerFileBytes = 4u * 1024u * 1024u;

std::shared_ptr<const AnimatorController> LoadFromFile(const std::string& path) {
    std::optional<std::string> text = ReadAssetBytes(path + ".json", kMaxControllerFileBytes);
    if (!text) {
        return nullptr;
    }
    return AnimatorController::Parse(*text, AssetName(path));
}

AssetCache<const AnimatorController>& Cache() {
    // Built on first use, when its constructor also registers the handler that empties it on
    // unload.
    static AssetCache<const AnimatorController> cache(&LoadFromFile);
    return cache;
}

} // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path) {
    return Cache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<const AnimatorController>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadAnimatorController);
}

} // namespace engine
