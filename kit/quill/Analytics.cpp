#include "kit/quill/Analytics.h"

#include "kit/quill/AnalyticsEventTracker.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

namespace {

struct AnalyticsState {
    int currentLevel = 0;
    int currentStep = 0;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

std::string Track(const char* category, const char* name, Json parameters = Json::object()) {
    return AnalyticsEventTracker::TrackEvent(AnalyticsEvent(category, name, std::move(parameters)));
}

} // namespace

std::string Analytics::LevelStarted(int levelId) {
    State().currentLevel = levelId;
    return Track("progression", "level_started", {{"level_id", levelId}});
}

std::string Analytics::LevelCompleted() {
    return Track("progression", "level_completed", {{"level_id", State().currentLevel}});
}

std::string Analytics::GameplayStarted() {
    return Track("progression", "gameplay_started");
}

std::string Analytics::MainMenuLoaded() {
    return Track("navigation", "main_menu_loaded");
}

std::string Analytics::RewardedAdSuggested(const std::string& placementName) {
    return Track("ads", "rewarded_ad_suggested", {{"placement_name", placementName}});
}

std::string Analytics::TutorialStepStarted(int step) {
    State().currentStep = step;
    return Track("tutorial", "tutorial_step_started", {{"step", step}});
}

std::string Analytics::TutorialStepCompleted() {
    return Track("tutorial", "tutorial_step_completed", {{"step", State().currentStep}});
}

std::string Analytics::DesignEvent(const std::string& eventName) {
    return AnalyticsEventTracker::TrackEvent(AnalyticsEvent("design", eventName));
}

int Analytics::CurrentLevelId() {
    return State().currentLevel;
}

void Analytics::Reset() {
    State() = AnalyticsState{};
}

} // namespace TarvikGames
