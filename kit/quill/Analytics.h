#pragma once

#include <string>

namespace TarvikGames {

/// The game's analytics calls. Each builds the kit's event, tracks it and answers its id. Main thread.
class Analytics {
public:
    /// Makes the level current and tracks its start.
    static std::string LevelStarted(int levelId);
    /// Tracks the completion of the current level.
    static std::string LevelCompleted();
    /// Tracks that play began.
    static std::string GameplayStarted();
    /// Tracks that the main menu showed.
    static std::string MainMenuLoaded();
    /// Tracks that a rewarded video was offered at the placement.
    static std::string RewardedAdSuggested(const std::string& placementName);
    /// Makes the step current and tracks its start.
    static std::string TutorialStepStarted(int step);
    /// Tracks the end of the current step.
    static std::string TutorialStepCompleted();
    /// Tracks a design event of that name.
    static std::string DesignEvent(const std::string& eventName);

    /// The level last started, 0 when none.
    static int CurrentLevelId();
    /// Forgets the current level and step (tests).
    static void Reset();
};

} // namespace TarvikGames
