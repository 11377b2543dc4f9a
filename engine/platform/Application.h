#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The platform the game believes it runs on.
enum class RuntimePlatform { Android, IPhonePlayer, Other };

/// Application services: folders, frame rate, device facts and the quit sequence.
/// The settings are plain values that tests and the headless run set; any thread may read them.
class Application {
public:
    /// The read-only packaged folder: RUBBLE_ASSETS, else "assets" beside the program (a build tree links
    /// it there), else the installed "../share/rubble/assets"; the working folder plays no part.
    static std::filesystem::path PackagedFolder();
    /// The running program's file; empty when the system does not tell.
    static std::filesystem::path ExecutablePath();
    /// The writable persistent folder: RUBBLE_DATA, else the XDG data folder's "rubble".
    static std::filesystem::path PersistentFolder();
    /// Overrides the packaged folder (tests, tools).
    static void SetPackagedFolder(const std::filesystem::path& folder);
    /// Overrides the persistent folder (tests, tools).
    static void SetPersistentFolder(const std::filesystem::path& folder);

    /// Frames per second the frame loop aims for; -1 leaves it to the platform (the default).
    static int TargetFrameRate();
    /// Sets the frame rate the frame loop aims for.
    static void SetTargetFrameRate(int framesPerSecond);
    /// Refresh rate of the display in hertz (60 unless set).
    static int DisplayRefreshRate();
    /// Sets the display's refresh rate.
    static void SetDisplayRefreshRate(int hertz);
    /// Current internet reachability (local network unless set).
    static NetworkReachability InternetReachability();
    /// Sets the internet reachability.
    static void SetInternetReachability(NetworkReachability reachability);
    /// True in builds made with the development-build option (unless set otherwise).
    static bool IsDevelopmentBuild();
    /// Overrides the development-build flag (tests of release behaviour).
    static void SetIsDevelopmentBuild(bool development);
    /// The platform (Other unless set).
    static RuntimePlatform Platform();
    /// Sets the platform.
    static void SetPlatform(RuntimePlatform platform);
    /// The application's version text.
    static std::string Version();
    /// Sets the version text.
    static void SetVersion(const std::string& version);

    /// Asks the application to quit; the frame loop sees IsQuitRequested and runs the quit sequence.
    static void Quit();
    /// True once Quit was called.
    static bool IsQuitRequested();
    /// Adds a handler run by NotifyQuitting; returns its id for RemoveQuittingHandler.
    static int AddQuittingHandler(std::function<void()> handler);
    /// Removes a quitting handler by id.
    static void RemoveQuittingHandler(int id);
    /// Runs every quitting handler in the order added, once per process (later calls do nothing).
    static void NotifyQuitting();

    /// Restores every setting and the quit state to the defaults; folders and handlers stay (tests).
    static void Reset();
};

} // namespace engine
