#include "kit/quill/Analytics.h"

#include "engine/core/ProcessStateRegistry.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/AnalyticsRecord.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

namespace {

struct AnalyticsState {
    int currentLevel = 0;
    int currentStep = 0;
    std::optional<AnalyticsRecord> record; // read from the store on first use
    std::map<std::string, std::string> userProperties;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

std::string Track(const char* category, const char* name, Json parameters = Json::object()) {
    return AnalyticsEventTracker::TrackEvent(AnalyticsEvent(category, name, std::move(parameters)));
}

AnalyticsRecord& Record() {
    if (!State().record) {
        State().record = AnalyticsRecord::Load();
    }
    return *State().record;
}

} // namespace

std::string Analytics::LevelStarted(int levelId) {
    State().currentLevel = levelId;
    AnalyticsRecord& record = Record();
    record.LevelId = levelId;
    record.LevelStartTime = engine::DateTime::Now();
    record.Save();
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
    AnalyticsRecord& record = Record();
    record.TutorialStep = step;
    record.TutorialStepStartTime = engine::DateTime::Now();
    record.TutorialStepCompletionTime.reset();
    record.Save();
    return Track("tutorial", "tutorial_step_started", {{"step", step}});
}

std::string Analytics::TutorialStepCompleted() {
    AnalyticsRecord& record = Record();
    record.TutorialStepCompletionTime = engine::DateTime::Now();
    record.Save();
    return Track("tutorial", "tutorial_step_completed", {{"step", State().currentStep}});
}

std::string Analytics::DesignEvent(const std::string& eventName) {
    return AnalyticsEventTracker::TrackEvent(AnalyticsEvent("design", eventName));
}

int Analytics::CurrentLevelId() {
    return State().currentLevel;
}

std::map<std::string, std::string> Analytics::GetUserProperties() {
    return State().userProperties;
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    State().userProperties[name] = value;
}

std::optional<std::string> Analytics::GetCurrentImpressionIdFor(const std::string&) {
    return std::nullopt;
}

void Analytics::Reset() {
    State() = AnalyticsState{};
}

namespace {
const bool analyticsRegistered = engine::ProcessStateRegistry::Register("Analytics", &Analytics::Reset);
} // namespace

} // namespace TarvikGames
