#include "game/control/GameAnalyticsEventManager.h"

#include "kit/quill/Analytics.h"

namespace game {

void GameAnalyticsEventManager::DesignEvent(const std::string& designEventString) {
    TarvikGames::Analytics::DesignEvent(designEventString);
}

void GameAnalyticsEventManager::StartGameplay(int level) {
    TarvikGames::Analytics::GameplayStarted();
    TarvikGames::Analytics::LevelStarted(level);
}

void GameAnalyticsEventManager::WinLevel() {
    TarvikGames::Analytics::LevelCompleted();
}

void GameAnalyticsEventManager::MainMenuLoaded() {
    TarvikGames::Analytics::MainMenuLoaded();
}

} // namespace game
