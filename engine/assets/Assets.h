#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

/// The process-wide cache of packaged assets: data assets and templates, each loaded from its file once
/// and shared. Paths are relative to the packaged folder, without the ".json" ending. A file with a
/// top-level "type" is a data asset, any other a template. Main thread only.
class Assets {
public:
    /// The asset at a path, loading it on first use; null (logged) when it is missing or broken.
    static Object* Load(const std::string& path);
    /// The asset at a path as T; null (logged) when it is missing, broken or of another type.
    template <typename T>
    static T* Load(const std::string& path) {
        Object* asset = Load(path);
        T* typed = dynamic_cast<T*>(asset);
        if (asset != nullptr && typed == nullptr) {
            Log::Error("Asset '" + path + "' is not of the requested type");
        }
        return typed;
    }
    /// Forgets every loaded asset; references to them read null. For tests that need fresh runtime state.
    static void UnloadAll();
    /// Adds a step of UnloadAll (the typed caches of shared assets clear themselves through it).
    static void AddUnloadHandler(std::function<void()> handler);
};

} // namespace engine
