#pragma once

#include <optional>

#include "engine/culture/DateTime.h"

namespace TarvikGames {

/// What the kit's analytics keeps across sessions: when the last level and the last tutorial step began,
/// and when that step ended. Kept in the key-value store. Main thread.
struct AnalyticsRecord {
    /// The level last started, 0 when none.
    int LevelId = 0;
    /// When it started.
    std::optional<engine::DateTime> LevelStartTime;
    /// The tutorial step last started, 0 when none.
    int TutorialStep = 0;
    /// When it started.
    std::optional<engine::DateTime> TutorialStepStartTime;
    /// When it was completed; none while it runs.
    std::optional<engine::DateTime> TutorialStepCompletionTime;

    /// The stored record; a missing one is empty, an unreadable one is logged and empty.
    static AnalyticsRecord Load();
    /// Stores the record and saves the key-value store.
    void Save() const;
};

} // namespace TarvikGames
