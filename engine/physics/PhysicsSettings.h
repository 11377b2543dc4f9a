#pragma once

#include <string>

namespace engine {

/// The project's physics settings, kept in a packaged file: the names of the game's layers and the
/// layer pairs that never meet. Boot applies them to the engine's physics world, before the first scene.
class PhysicsSettings {
public:
    /// The settings file's asset path.
    static constexpr const char* kPath = "settings/Physics";

    /// Reads the file (path without ".json") and names the layers and ignores the pairs it lists; a
    /// missing or broken file, or a bad entry, is logged and the rest applies. False when the file could
    /// not be read.
    static bool Apply(const std::string& path = kPath);
};

} // namespace engine
