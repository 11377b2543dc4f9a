#pragma once

namespace app {

/// Makes SIGINT, SIGTERM and SIGHUP ask the game to quit, so it ends through its quit path (the save and
/// the quit notifications) as when the window closes. A second such signal ends the program at once.
void CatchQuitSignals();

/// The signal that asked the game to quit; 0 when none did.
int QuitSignal();

} // namespace app
