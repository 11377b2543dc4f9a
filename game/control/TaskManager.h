#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

struct GameplayTask;

/// The day's task chain: every task of the level joins it; once no required task is open the day is
/// complete, and the day-task panel's next-day button wins the level through CompleteDay.
class TaskManager : public engine::Singleton<TaskManager> {
public:
    /// Raised whenever a task joins or completes while no required task is open (repeats allowed).
    engine::Event<> OnDayCompleted;
    /// Level data: reload right after the level is won.
    bool DoResetLevelOnPressed = false;

    /// True once no required task is open.
    bool IsDayCompleted() const { return isDayCompleted; }
    /// Open tasks that block the end of the day.
    const std::vector<GameplayTask*>& RequiredTasks() const { return requiredTasks; }
    /// Open optional tasks.
    const std::vector<GameplayTask*>& OptionalTasks() const { return optionalTasks; }

    /// A task of the level joins: an open one is listed as required or optional; every one is shown.
    void SubscribeTask(GameplayTask& task);
    /// An open task completed: it leaves the lists; the day may be complete.
    void TaskCompleted(GameplayTask& task);
    /// A task's record goes before the chain: it leaves the lists without completing anything.
    void ForgetTask(GameplayTask& task);
    /// The player confirmed the next day: the level is won (and reloaded when DoResetLevelOnPressed).
    void CompleteDay();
    /// Debug hook: completes the first open required task.
    void DebugCompletedTask();

    void Awake() override { CreateSingleton(); }

    static void Declare(engine::Declaration<TaskManager>& d);

private:
    void CheckDayCompleted();
    void Unsubscribe(GameplayTask& task);

    bool isDayCompleted = false;
    std::vector<GameplayTask*> requiredTasks;
    std::vector<GameplayTask*> optionalTasks;
};

} // namespace game
