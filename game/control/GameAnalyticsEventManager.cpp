#include "game/control/GameAnalyticsEventManager.h"

#include "game/control/KitEntry.h"

namespace game {

void GameAnalyticsEventManager::DesignEvent(const std::string& designEventString) {
    KitEntry::DesignEvent(designEventString);
}

void GameAnalyticsEventManager::StartGameplay(int level) {
    KitEntry::GameplayStarted();
    KitEntry::LevelStarted(level);
}

void GameAnalyticsEventManager::WinLevel() {
    KitEntry::LevelCompleted();
}

void GameAnalyticsEventManager::MainMenuLoaded() {
    KitEntry::MainMenuLoaded();
}

} // namespace game
