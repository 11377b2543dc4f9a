#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/services/AnalyticsService.h"

namespace game {

/// The game's analytics facade: progression, tutorial, design and advertising events go through it to
/// the kit's analytics, advertising events to the analytics service.
class GameAnalyticsEventManager {
public:
    /// Real time from a building's cause to its building event.
    static constexpr float kBuildingEventDelay = 5.0f;

    /// The kit's design event with that name and no value.
    static void DesignEvent(const std::string& designEventString);
    /// The kit's gameplay-started event, then its level-started event with that level (1-based).
    static void StartGameplay(int level);
    /// The kit's level-completed event.
    static void WinLevel();
    /// The kit's main-menu-loaded event.
    static void MainMenuLoaded();
    /// The kit's tutorial-step-started event.
    static void StartTutorialStep(int step);
    /// The kit's tutorial-step-completed event.
    static void CompleteTutorialStep();
    /// The kit's rewarded-ad-suggested event for the placement.
    static void OnRVOpportunitySuggested(const std::string& placement);
    /// Design event "Audio:True" or "Audio:False".
    static void SetAudioStatus(bool status);
    /// 5 s later, design event "BlgStr_<level>_<building, five digits at least>"; not awaited.
    static engine::Task<> StartBuilding(int buildingID);
    /// 5 s later, design event "BlgCom_<level>_<building, five digits at least>"; not awaited.
    static engine::Task<> CompleteBuilding(int buildingID);
    /// The analytics service's advertising event from the game's own ad code.
    static void ADEvent(engine::AdAction action, engine::AdType type, const std::string& placement);
    /// Accepted and ignored: resource events are not sent.
    static void ResourceEvent(const std::string& currencyName, float value, const std::string& itemID);

private:
    static engine::Task<> BuildingEvent(const char* prefix, int buildingID);
};

} // namespace game
