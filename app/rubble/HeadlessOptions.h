#pragma once

#include <string>
#include <vector>

namespace app {

/// The longest run --frames accepts: 10 million frames are 46 hours of game time, far beyond any play
/// session, and keep the frame counter clear of overflow.
constexpr int kMaxFrames = 10'000'000;
/// The highest level --level accepts, far beyond the content; it keeps the level arithmetic in range.
constexpr int kMaxLevel = 1'000'000;
/// Headless frames run when --frames is not given: ten seconds of game time.
constexpr int kDefaultFrames = 600;
/// The frames an autoplay has to win each level when --frames is not given: 25 minutes of play, half as
/// much again as the slowest level win seen (60000 frames: a first-day scene as level 2, with its ads).
constexpr int kDefaultAutoplayFrames = 90'000;
/// The most levels one autoplay plays in a row: their default frames stay within --frames' limit.
constexpr int kMaxAutoplayLevels = kMaxFrames / kDefaultAutoplayFrames;

/// What the command line asks of a run, headless or in a window.
struct HeadlessOptions {
    bool headless = false;
    /// Print the options and stop.
    bool help = false;
    /// Start from an empty temporary store and data folder, removed at exit (reproducible runs).
    bool fresh = false;
    /// Pace the frames to the wall clock instead of running them as fast as possible.
    bool realtime = false;
    /// Play levels through input until --levels of them are won and the next one is active.
    bool autoplay = false;
    /// With autoplay: play the city-building mode instead, from the demolition game and back.
    bool city = false;
    /// Frames to run (headless), or the frames an autoplay has to win all its levels in.
    int frames = 0;
    /// Levels an autoplay wins in a row before it stops.
    int levels = 1;
    /// Level to start on (stored "LevelOnCurrent"); -1 keeps the stored one.
    int level = -1;
    /// Frame at which the primary finger taps the middle of the screen; -1 for none.
    int touchAtFrame = -1;
    /// Frame at which the level is won and the game reloads; -1 for none.
    int winAtFrame = -1;
    /// Window size in points (windowed runs); a phone's portrait aspect by default.
    int width = 405;
    int height = 720;
    /// PNG written of the window at screenshotFrame, after which the run ends (empty for none).
    std::string screenshot;
    int screenshotFrame = 1;
    /// Only answer, by the exit status, whether a window can be opened.
    bool displayCheck = false;
    /// Empty when the command line was understood; else the reason it was not.
    std::string error;
};

/// Reads the command line (without the program's name).
HeadlessOptions ParseOptions(const std::vector<std::string>& arguments);

/// The options, the environment the program reads and its exit statuses, for --help.
std::string Usage();

} // namespace app
