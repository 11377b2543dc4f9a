#pragma once

#include <optional>
#include <string>

#include "engine/assets/Assets.h"

namespace engine {

/// Packaged resources by path, below the packaged folder's "resources" folder.
class Resources {
public:
    /// The text of a resource file (the path as given, else with ".txt" or ".json"); nothing when there
    /// is none.
    static std::optional<std::string> LoadText(const std::string& path);
    /// A data asset or template below resources/, by path without ending; null (logged) when missing.
    template <typename T>
    static T* Load(const std::string& path) {
        return Assets::Load<T>("resources/" + path);
    }
};

} // namespace engine
