/*
 * Tracks open tasks in two lists of plain pointers and raises the day's completion whenever a join
 * or a completion finds the required list empty. Tasks enter through SubscribeTask and leave
 * through TaskCompleted or ForgetTask, and a new open required task takes the completion back.
 * Winning the level is a separate step, made by CompleteDay.
 */
#include "game/control/TaskManager.h"

#include <algorithm>

#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/IGameScreens.h"

namespace game {

namespace {

void Erase(std::vector<GameplayTask*>& tasks, const GameplayTask* task) {
    tasks.erase(std::remove(tasks.begin(), tasks.end(), task), tasks.end());
}

} // namespace

void TaskManager::Declare(engine::Declaration<TaskManager>& d) {
    d.Field("DoResetLevelOnPressed", &TaskManager::DoResetLevelOnPressed);
    d.Operation("CompleteDay", &TaskManager::CompleteDay);
    d.Operation("DebugCompletedTask", &TaskManager::DebugCompletedTask);
}

void TaskManager::SubscribeTask(GameplayTask& task) {
    if (!task.IsCompleted) {
        (task.IsOptional ? optionalTasks : requiredTasks).push_back(&task);
        task.FollowChain(*this);
        isDayCompleted = false;
    }
    // Checked even for a task that joins already completed, so a level with nothing left to do
    // still reports its day complete. An open optional task does not hold the day back, as only
    // requiredTasks is tested.
    CheckDayCompleted();
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->AddTask(task);
    }
}

void TaskManager::TaskCompleted(GameplayTask& task) {
    Unsubscribe(task);
    CheckDayCompleted();
}

void TaskManager::ForgetTask(GameplayTask& task) {
    // Unlike Unsubscribe this makes no call on the task, and no check of the day follows, so
    // emptying the list here raises no OnDayCompleted.
    Erase(requiredTasks, &task);
    Erase(optionalTasks, &task);
}

void TaskManager::Unsubscribe(GameplayTask& task) {
    task.StopFollowingChain();
    Erase(requiredTasks, &task);
    Erase(optionalTasks, &task);
}

void TaskManager::CheckDayCompleted() {
    if (requiredTasks.empty()) {
        OnDayCompleted.Invoke();
        isDayCompleted = true;
    }
}

void TaskManager::CompleteDay() {
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        engine::Log::Error("The day was completed with no game manager to win the level");
        return;
    }
    gameManager->WinGame();
    if (DoResetLevelOnPressed) {
        gameManager->ReloadGame();
    }
}

void TaskManager::DebugCompletedTask() {
    if (!requiredTasks.empty()) {
        requiredTasks.front()->TaskCompleted();
    }
}

} // namespace game
