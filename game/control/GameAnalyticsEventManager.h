#pragma once

#include <string>

namespace game {

/// The game's analytics calls. Stand-in until the analytics manager is built: it forwards to the kit.
class GameAnalyticsEventManager {
public:
    /// The kit's design event with that name and no value.
    static void DesignEvent(const std::string& designEventString);
    /// The kit's gameplay-started event, then its level-started event with that level number.
    static void StartGameplay(int level);
    /// The kit's level-completed event.
    static void WinLevel();
    /// The kit's main-menu-loaded event.
    static void MainMenuLoaded();
};

} // namespace game
