/*
 * Turns moments of play into analytics calls. Most methods pass straight to the kit, and the audio
 * and building events are first built into a name and sent through DesignEvent. Advertising events
 * go to the engine's analytics service instead. The class holds no state; building events read the
 * level from GameManager after their delay.
 */
#include "game/control/GameAnalyticsEventManager.h"

#include <fmt/format.h>

#include "engine/async/Delay.h"
#include "game/control/GameManager.h"
#include "kit/quill/Analytics.h"

namespace game {

namespace {

// The name the analytics service files the game's advertising events under.
constexpr const char* kAdSdkName = "TARVIK";

} // namespace

void GameAnalyticsEventManager::DesignEvent(const std::string& designEventString) {
    TarvikGames::Analytics::DesignEvent(designEventString);
}

void GameAnalyticsEventManager::StartGameplay(int level) {
    // The level goes on unchanged, so the caller turns the stored 0-based number into a 1-based
    // one.
    TarvikGames::Analytics::GameplayStarted();
    TarvikGames::Analytics::LevelStarted(level);
}

void GameAnalyticsEventManager::WinLevel() {
    TarvikGames::Analytics::LevelCompleted();
}

void GameAnalyticsEventManager::MainMenuLoaded() {
    TarvikGames::Analytics::MainMenuLoaded();
}

void GameAnalyticsEventManager::StartTutorialStep(int step) {
    TarvikGames::Analytics::TutorialStepStarted(step);
}

void GameAnalyticsEventManager::CompleteTutorialStep() {
    TarvikGames::Analytics::TutorialStepCompleted();
}

void GameAnalyticsEventManager::OnRVOpportunitySuggested(const std::string& placement) {
    TarvikGames::Analytics::RewardedAdSuggested(placement);
}

void GameAnalyticsEventManager::SetAudioStatus(bool status) {
    DesignEvent(std::string("Audio:") + (status ? "True" : "False"));
}

engine::Task<> GameAnalyticsEventManager::StartBuilding(int buildingID) {
    return BuildingEvent("BlgStr_", buildingID);
}

engine::Task<> GameAnalyticsEventManager::CompleteBuilding(int buildingID) {
    return BuildingEvent("BlgCom_", buildingID);
}

// The prefix is kept as a bare pointer across the delay, so it must outlive the wait; both callers
// pass string literals. Building 42 on level 3 gives "BlgStr_3_00042", and an ID above 99999 is
// written in full.
engine::Task<> GameAnalyticsEventManager::BuildingEvent(const char* prefix, int buildingID) {
    co_await engine::Delay(kBuildingEventDelay);
    // The level is the one at hand when the event goes out.
    DesignEvent(fmt::format("{}{}_{:05d}", prefix, GameManager::LevelOnCurrent(), buildingID));
}

void GameAnalyticsEventManager::ADEvent(engine::AdAction action, engine::AdType type,
                                        const std::string& placement) {
    engine::AnalyticsService::SendAdEvent(action, type, kAdSdkName, placement);
}

// The empty body lets callers report resources without any event going out.
void GameAnalyticsEventManager::ResourceEvent(const std::string&, float, const std::string&) {}

} // namespace game
