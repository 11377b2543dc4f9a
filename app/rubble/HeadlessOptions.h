#pragma once

#include <string>
#include <vector>

namespace app {

/// What the command line asks of a run.
struct HeadlessOptions {
    bool headless = false;
    int frames = 600;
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

/// Reads "--headless", "--frames N", "--level N", "--touch-at-frame K", "--win-at-frame K", and for
/// windowed runs "--size WxH", "--screenshot FILE", "--at-frame N" and "--display-check".
HeadlessOptions ParseOptions(const std::vector<std::string>& arguments);

} // namespace app
