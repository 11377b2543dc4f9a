#pragma once

#include <string>
#include <vector>

namespace app {

/// What the command line asks of a run.
struct HeadlessOptions {
    bool headless = false;
    int frames = 600;
    /// Empty when the command line was understood; else the reason it was not.
    std::string error;
};

/// Reads "--headless" and "--frames N".
HeadlessOptions ParseOptions(const std::vector<std::string>& arguments);

} // namespace app
