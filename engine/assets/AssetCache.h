#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The process-wide cache of one kind of shared asset (materials, textures, meshes, clips...): each
/// path is loaded once and the same instance handed out for the life of the process, until
/// Assets::UnloadAll. A path that fails to load is not remembered, so it is tried again next time.
/// Main thread only.
template <typename T>
class AssetCache {
public:
    /// Loads the asset at a path; null (logged) when missing or broken.
    using Loader = std::shared_ptr<T> (*)(const std::string& path);

    explicit AssetCache(Loader load) : load_(load) {
        Assets::AddUnloadHandler([this] { items_.clear(); });
    }
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    /// The asset at a path, loaded on first use; null (logged) when it cannot be loaded.
    std::shared_ptr<T> Get(const std::string& path) {
        auto found = items_.find(path);
        if (found != items_.end()) {
            return found->second;
        }
        std::shared_ptr<T> loaded = load_(path);
        if (loaded != nullptr) {
            items_.emplace(path, loaded);
        }
        return loaded;
    }

private:
    Loader load_;
    std::unordered_map<std::string, std::shared_ptr<T>> items_;
};

/// Reads the path of a shared-asset reference: {"asset": path}, or null (an empty path). False (logged)
/// for anything else.
bool ReadAssetPath(const Json& value, std::string& path, ReadContext& context);

/// Reads a shared-asset reference through a loader: null clears the field, a path that cannot be loaded
/// is logged and leaves the field as it was.
template <typename T, typename Load>
bool ReadSharedAsset(const Json& value, std::shared_ptr<T>& out, ReadContext& context, Load load) {
    std::string path;
    if (!ReadAssetPath(value, path, context)) {
        return false;
    }
    if (path.empty()) {
        out = nullptr;
        return true;
    }
    std::shared_ptr<T> loaded = load(path);
    if (loaded == nullptr) {
        context.Error("asset '" + path + "' could not be loaded");
        return false;
    }
    out = std::move(loaded);
    return true;
}

} // namespace engine
