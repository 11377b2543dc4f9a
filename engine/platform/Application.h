#pragma once

#include <filesystem>

namespace engine {

/// Application services: where packaged assets and writable data live.
class Application {
public:
    /// The read-only packaged folder (assets/): RUBBLE_ASSETS, else ./assets.
    static std::filesystem::path PackagedFolder();
    /// The writable persistent folder: RUBBLE_DATA, else the XDG data folder's "rubble".
    static std::filesystem::path PersistentFolder();
    /// Overrides the packaged folder (tests, tools).
    static void SetPackagedFolder(const std::filesystem::path& folder);
    /// Overrides the persistent folder (tests, tools).
    static void SetPersistentFolder(const std::filesystem::path& folder);
};

} // namespace engine
