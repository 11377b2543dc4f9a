#pragma once

#include <map>
#include <optional>
#include <string>

namespace TarvikGames {

/// The game's analytics calls. Each builds the kit's event, tracks it and answers its id. Main thread.
class Analytics {
public:
    /// Makes the level current, stores its start time and tracks its start.
    static std::string LevelStarted(int levelId);
    /// Tracks the completion of the current level.
    static std::string LevelCompleted();
    /// Tracks that play began.
    static std::string GameplayStarted();
    /// Tracks that the main menu showed.
    static std::string MainMenuLoaded();
    /// Tracks that a rewarded video was offered at the placement.
    static std::string RewardedAdSuggested(const std::string& placementName);
    /// Makes the step current, stores its start time and tracks its start.
    static std::string TutorialStepStarted(int step);
    /// Stores the completion time of the current step and tracks its end.
    static std::string TutorialStepCompleted();
    /// Tracks a design event of that name.
    static std::string DesignEvent(const std::string& eventName);

    /// The level last started, 0 when none.
    static int CurrentLevelId();
    /// A copy of the user properties (name -> value).
    static std::map<std::string, std::string> GetUserProperties();
    /// Sets a user property.
    static void SetUserProperty(const std::string& name, const std::string& value);
    /// The impression id of the ad shown at the placement; this build has none.
    static std::optional<std::string> GetCurrentImpressionIdFor(const std::string& placementId);
    /// Forgets the current level and step, the user properties and the record read (tests).
    static void Reset();
};

} // namespace TarvikGames
