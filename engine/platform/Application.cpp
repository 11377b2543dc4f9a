#include "engine/platform/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/ProcessStateRegistry.h"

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

constexpr int kDefaultTargetFrameRate = -1;
constexpr int kDefaultRefreshRate = 60;
constexpr const char* kDefaultVersion = "1.0.0";
constexpr bool kBuiltForDevelopment = RUBBLE_DEVELOPMENT_BUILD != 0;

struct Settings {
    std::atomic<int> targetFrameRate{kDefaultTargetFrameRate};
    std::atomic<int> refreshRate{kDefaultRefreshRate};
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Other};
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> developmentBuild{kBuiltForDevelopment};
    std::mutex mutex; // guards the fields below
    std::string version = kDefaultVersion;
    bool quittingDone = false;
    int nextHandlerId = 1;
    std::vector<std::pair<int, std::function<void()>>> quittingHandlers;
};

Settings& Current() {
    static Settings settings;
    return settings;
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

// Next to the program (a build tree links its assets there), or in the share folder of an installed prefix.
std::filesystem::path DefaultPackagedFolder() {
    std::filesystem::path folder = FromEnvironment("RUBBLE_ASSETS");
    if (!folder.empty()) {
        return folder;
    }
    const std::filesystem::path program = Application::ExecutablePath();
    if (program.empty()) {
        return "assets";
    }
    const std::filesystem::path beside = program.parent_path() / "assets";
    const std::filesystem::path installed =
        program.parent_path().parent_path() / "share" / "rubble" / "assets";
    std::error_code error;
    return !std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error)
               ? installed
               : beside;
}

} // namespace

std::filesystem::path Application::ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::filesystem::path Application::PackagedFolder() {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    if (state.packaged.empty()) {
        state.packaged = DefaultPackagedFolder();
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

int Application::TargetFrameRate() {
    return Current().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    Current().targetFrameRate = framesPerSecond;
}

int Application::DisplayRefreshRate() {
    return Current().refreshRate;
}

void Application::SetDisplayRefreshRate(int hertz) {
    Current().refreshRate = hertz;
}

NetworkReachability Application::InternetReachability() {
    return Current().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    Current().reachability = reachability;
}

bool Application::IsDevelopmentBuild() {
    return Current().developmentBuild;
}

void Application::SetIsDevelopmentBuild(bool development) {
    Current().developmentBuild = development;
}

RuntimePlatform Application::Platform() {
    return Current().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    Current().platform = platform;
}

std::string Application::Version() {
    Settings& settings = Current();
    std::lock_guard lock(settings.mutex);
    return settings.version;
}

void Application::SetVersion(const std::string& version) {
    Settings& settings = Current();
    std::lock_guard lock(settings.mutex);
    settings.version = version;
}

void Application::Quit() {
    Current().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return Current().quitRequested;
}

int Application::AddQuittingHandler(std::function<void()> handler) {
    Settings& settings = Current();
    std::lock_guard lock(settings.mutex);
    int id = settings.nextHandlerId++;
    settings.quittingHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Application::RemoveQuittingHandler(int id) {
    Settings& settings = Current();
    std::lock_guard lock(settings.mutex);
    std::erase_if(settings.quittingHandlers, [id](const auto& entry) { return entry.first == id; });
}

void Application::NotifyQuitting() {
    Settings& settings = Current();
    std::vector<std::pair<int, std::function<void()>>> handlers;
    {
        std::lock_guard lock(settings.mutex);
        if (settings.quittingDone) {
            return;
        }
        settings.quittingDone = true;
        handlers = settings.quittingHandlers;
    }
    // Run outside the lock: a handler may add or remove handlers.
    for (const auto& entry : handlers) {
        entry.second();
    }
}

void Application::Reset() {
    Settings& settings = Current();
    settings.targetFrameRate = kDefaultTargetFrameRate;
    settings.refreshRate = kDefaultRefreshRate;
    settings.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    settings.platform = RuntimePlatform::Other;
    settings.quitRequested = false;
    settings.developmentBuild = kBuiltForDevelopment;
    std::lock_guard lock(settings.mutex);
    settings.version = kDefaultVersion;
    settings.quittingDone = false;
}

namespace {
const bool registered = ProcessStateRegistry::Register("Application", &Application::Reset);
} // namespace

} // namespace engine
