#include "engine/platform/Application.h"

#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

struct Folders {
    std::mutex mutex;
    std::filesystem::path packaged;
    std::filesystem::path persistent;
};

Folders& State() {
    static Folders folders;
    return folders;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path DefaultPersistentFolder() {
    std::filesystem::path folder = FromEnvironment("RUBBLE_DATA");
    if (!folder.empty()) {
        return folder;
    }
    folder = FromEnvironment("XDG_DATA_HOME");
    if (folder.empty()) {
        std::filesystem::path home = FromEnvironment("HOME");
        folder = home.empty() ? std::filesystem::temp_directory_path() : home / ".local" / "share";
    }
    return folder / "rubble";
}

} // namespace

std::filesystem::path Application::PackagedFolder() {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    if (state.packaged.empty()) {
        state.packaged = FromEnvironment("RUBBLE_ASSETS");
        if (state.packaged.empty()) {
            state.packaged = "assets";
        }
    }
    return state.packaged;
}

std::filesystem::path Application::PersistentFolder() {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    if (state.persistent.empty()) {
        state.persistent = DefaultPersistentFolder();
    }
    return state.persistent;
}

void Application::SetPackagedFolder(const std::filesystem::path& folder) {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    state.packaged = folder;
}

void Application::SetPersistentFolder(const std::filesystem::path& folder) {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    state.persistent = folder;
}

} // namespace engine
