/*
 * Turns the game's calls into events and returns the id of each. Starting a level or a tutorial
 * step also updates process-wide state and the stored record, while a completion takes its number
 * from that state. A start therefore has to come before its completion, which otherwise reports 0.
 */
#include "kit/quill/Analytics.h"

#include "engine/core/ProcessStateRegistry.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/AnalyticsRecord.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

namespace {

// The current level and step live in memory and begin at 0 in each process; loading the stored
// record does not set them.
struct AnalyticsState {
    int currentLevel = 0;
    int currentStep = 0;
    std::optional<AnalyticsRecord> record; // read from the store on first use
    std::map<std::string, std::string> userProperties;
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialized.
AnalyticsState& SharedAnalytics() {
    static AnalyticsState state;
    return state;
}

std::string Track(const char* category, const char* name, Json parameters = Json::object()) {
    return AnalyticsEventTracker::TrackEvent(AnalyticsEvent(category, name, std::move(parameters)));
}

// Loads once and then returns the same object, so a save after a level change also writes the
// tutorial fields as they stand.
AnalyticsRecord& Record() {
    if (!SharedAnalytics().record) {
        SharedAnalytics().record = AnalyticsRecord::Load();
    }
    return *SharedAnalytics().record;
}

} // namespace

std::string Analytics::LevelStarted(int levelId) {
    SharedAnalytics().currentLevel = levelId;
    AnalyticsRecord& record = Record();
    record.LevelId = levelId;
    record.LevelStartTime = engine::DateTime::Now();
    record.Save();
    return Track("progression", "level_started", {{"level_id", levelId}});
}

std::string Analytics::LevelCompleted() {
    return Track("progression", "level_completed", {{"level_id", SharedAnalytics().currentLevel}});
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
    SharedAnalytics().currentStep = step;
    AnalyticsRecord& record = Record();
    record.TutorialStep = step;
    record.TutorialStepStartTime = engine::DateTime::Now();
    // The previous step's end is cleared, or it would be stored beside the new step's start as if
    // this step were complete.
    record.TutorialStepCompletionTime.reset();
    record.Save();
    return Track("tutorial", "tutorial_step_started", {{"step", step}});
}

std::string Analytics::TutorialStepCompleted() {
    AnalyticsRecord& record = Record();
    record.TutorialStepCompletionTime = engine::DateTime::Now();
    record.Save();
    return Track("tutorial", "tutorial_step_completed", {{"step", SharedAnalytics().currentStep}});
}

std::string Analytics::DesignEvent(const std::string& eventName) {
    // Bypasses Track, which takes C strings; the event gets the default empty parameters.
    return AnalyticsEventTracker::TrackEvent(AnalyticsEvent("design", eventName));
}

int Analytics::CurrentLevelId() {
    return SharedAnalytics().currentLevel;
}

std::map<std::string, std::string> Analytics::GetUserProperties() {
    // Returns a copy, so the caller's changes do not reach the shared map.
    return SharedAnalytics().userProperties;
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    SharedAnalytics().userProperties[name] = value;
}

std::optional<std::string> Analytics::GetCurrentImpressionIdFor(const std::string&) {
    return std::nullopt;
}

void Analytics::Reset() {
    // Also drops the cached record but not the stored one, so the next use loads what was last
    // saved.
    SharedAnalytics() = AnalyticsState{};
}

namespace {
// Initializing this constant is what registers Reset.
const bool analyticsRegistered = engine::ProcessStateRegistry::Register("Analytics", &Analytics::Reset);
} // namespace

} // namespace TarvikGames
