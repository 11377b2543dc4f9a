/*
 * Holds process-wide application state as two lazily created singletons: the folder paths, and the
 * settings with the quit sequence. A folder is worked out from the environment on first request
 * and then cached, unless a setter put a path there first. Simple settings are atomics that can be
 * read without a lock, while the version text and the quitting handlers share one mutex. Quitting
 * takes two steps: Quit only raises a flag that other code polls, and NotifyQuitting later runs
 * the handlers. Reset returns the settings to their defaults and is registered with the process
 * state registry during static initialization.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

// An empty path means "not worked out yet", so the getters test for emptiness instead of keeping a
// separate flag.
struct ApplicationFolders {
    std::mutex mutex;
    std::filesystem::path packaged;
    std::filesystem::path persistent;
};

// A function-local static is built on first use, so callers running during static initialization
// in other source files still find it constructed.
ApplicationFolders& SharedFolders() {
    static ApplicationFolders folders;
    return folders;
}

constexpr int kDefaultTargetFrameRate = -1;
constexpr int kDefaultRefreshRate = 60;
constexpr const char* kDefaultVersion = "1.0.0";
// The macro has to expand to a number, 0 included; left undefined, it stops this line from
// compiling.
constexpr bool kBuiltForDevelopment = RUBBLE_DEVELOPMENT_BUILD != 0;

// Each atomic stands alone: a reader may see a new frame rate beside an old refresh rate, since
// nothing ties the fields together.
struct ApplicationSettings {
    std::atomic<int> targetFrameRate{kDefaultTargetFrameRate};
    std::atomic<int> refreshRate{kDefaultRefreshRate};
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Other};
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> developmentBuild{kBuiltForDevelopment};
    std::mutex mutex; // guards the fields below
    std::string version = kDefaultVersion;
    bool quittingDone = false;
    // Counts up from 1 and is not rewound by Reset, so an id handed out earlier cannot come to
    // name a newer handler.
    int nextHandlerId = 1;
    std::vector<std::pair<int, std::function<void()>>> quittingHandlers;
};

ApplicationSettings& SharedSettings() {
    static ApplicationSettings settings;
    return settings;
}

// A variable that is set but empty counts as unset, so callers need only one emptiness test.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

// RUBBLE_DATA is used exactly as given, while the other bases get "rubble" appended. With only
// HOME=/home/ann set, the result is /home/ann/.local/share/rubble; without HOME either, the
// system's temporary folder is the base.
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
    // For a program at /opt/game/bin/run, this is /opt/game/bin/assets and the installed candidate
    // is /opt/game/share/rubble/assets.
    const std::filesystem::path beside = program.parent_path() / "assets";
    const std::filesystem::path installed =
        program.parent_path().parent_path() / "share" / "rubble" / "assets";
    // The overloads taking an error code return false for a path that cannot be examined, instead
    // of throwing. The installed folder wins only when it exists and the one beside the program
    // does not; if neither exists, the answer is still the one beside the program.
    std::error_code error;
    return !std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error)
               ? installed
               : beside;
}

} // namespace

// Reads the link Linux keeps to the running program; where that link cannot be read, the empty
// result makes the packaged folder fall back to a relative "assets".
std::filesystem::path Application::ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::filesystem::path Application::PackagedFolder() {
    ApplicationFolders& state = SharedFolders();
    std::lock_guard lock(state.mutex);
    // Later changes to the environment have no effect once the path is cached. The lock is held
    // while the default is computed, so that code must not call back into the folder getters or
    // setters.
    if (state.packaged.empty()) {
        state.packaged = DefaultPackagedFolder();
    }
    return state.packaged;
}

std::filesystem::path Application::PersistentFolder() {
    ApplicationFolders& state = SharedFolders();
    std::lock_guard lock(state.mutex);
    if (state.persistent.empty()) {
        state.persistent = DefaultPersistentFolder();
    }
    return state.persistent;
}

// Passing an empty path clears the cached value, and the next PackagedFolder call works out the
// default again.
void Application::SetPackagedFolder(const std::filesystem::path& folder) {
    ApplicationFolders& state = SharedFolders();
    std::lock_guard lock(state.mutex);
    state.packaged = folder;
}

void Application::SetPersistentFolder(const std::filesystem::path& folder) {
    ApplicationFolders& state = SharedFolders();
    std::lock_guard lock(state.mutex);
    state.persistent = folder;
}

int Application::TargetFrameRate() {
    return SharedSettings().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    SharedSettings().targetFrameRate = framesPerSecond;
}

int Application::DisplayRefreshRate() {
    return SharedSettings().refreshRate;
}

void Application::SetDisplayRefreshRate(int hertz) {
    SharedSettings().refreshRate = hertz;
}

NetworkReachability Application::InternetReachability() {
    return SharedSettings().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    SharedSettings().reachability = reachability;
}

bool Application::IsDevelopmentBuild() {
    return SharedSettings().developmentBuild;
}

void Application::SetIsDevelopmentBuild(bool development) {
    SharedSettings().developmentBuild = development;
}

RuntimePlatform Application::Platform() {
    return SharedSettings().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    SharedSettings().platform = platform;
}

std::string Application::Version() {
    ApplicationSettings& settings = SharedSettings();
    std::lock_guard lock(settings.mutex);
    return settings.version;
}

void Application::SetVersion(const std::string& version) {
    ApplicationSettings& settings = SharedSettings();
    std::lock_guard lock(settings.mutex);
    settings.version = version;
}

void Application::Quit() {
    SharedSettings().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return SharedSettings().quitRequested;
}

int Application::AddQuittingHandler(std::function<void()> handler) {
    ApplicationSettings& settings = SharedSettings();
    std::lock_guard lock(settings.mutex);
    int id = settings.nextHandlerId++;
    settings.quittingHandlers.emplace_back(id, std::move(handler));
    return id;
}

// An unknown id removes nothing. Removing a handler while NotifyQuitting is running does not stop
// it in that run, which works on its own copy.
void Application::RemoveQuittingHandler(int id) {
    ApplicationSettings& settings = SharedSettings();
    std::lock_guard lock(settings.mutex);
    std::erase_if(settings.quittingHandlers, [id](const auto& entry) { return entry.first == id; });
}

void Application::NotifyQuitting() {
    ApplicationSettings& settings = SharedSettings();
    std::vector<std::pair<int, std::function<void()>>> handlers;
    {
        std::lock_guard lock(settings.mutex);
        if (settings.quittingDone) {
            return;
        }
        // Set under the lock before any handler runs, so a second thread, or a handler that calls
        // NotifyQuitting itself, returns at once.
        settings.quittingDone = true;
        handlers = settings.quittingHandlers;
    }
    // Run outside the lock: a handler may add or remove handlers.
    for (const auto& entry : handlers) {
        entry.second();
    }
}

// Handlers stay because some are added only once per process, such as the one Prefs adds when its
// state is built; clearing them would lose its save on quit.
void Application::Reset() {
    ApplicationSettings& settings = SharedSettings();
    settings.targetFrameRate = kDefaultTargetFrameRate;
    settings.refreshRate = kDefaultRefreshRate;
    settings.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    settings.platform = RuntimePlatform::Other;
    settings.quitRequested = false;
    settings.developmentBuild = kBuiltForDevelopment;
    std::lock_guard lock(settings.mutex);
    settings.version = kDefaultVersion;
    // Lets NotifyQuitting run the handlers again after a reset.
    settings.quittingDone = false;
}

namespace {
const bool applicationRegistered = ProcessStateRegistry::Register("Application", &Application::Reset);
} // namespace

} // namespace engine
