#pragma once

#include <string>

#include "app/rubble/HeadlessOptions.h"
#include "app/rubble/RunLog.h"

namespace app {

/// One run, in a window or headless: boots the game from its loading scene, runs until the window closes
/// or for the headless frames asked for, with the scripted touch and win, and watches the boot and every
/// reload reach an active world.
class GameRun {
public:
    /// The frames a load may take before the run counts it as stuck: 30 s of game time, where a boot
    /// takes under 2 s.
    static constexpr int kLoadFrameLimit = 1800;

    GameRun(const HeadlessOptions& options, RunLog& log) : options_(options), log_(log) {}

    /// Runs and answers the exit status: 0 when the run ended as asked, 1 when a load failed, 2 when the
    /// window asked for cannot open.
    int Run();

private:
    HeadlessOptions options_;
    RunLog& log_;
};

} // namespace app
