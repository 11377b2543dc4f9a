/*
 * Stores a task's completion in the preferences, from Initialize until the level is won, and
 * reports it to the day's chain. Initialize comes first: it fixes the key and reads the old
 * completion before the chain and the game manager are joined. Each of the two subscriptions is
 * kept as a source and a handle, and assignment and destruction drop both, because the handlers
 * work on this very record.
 */
#include "game/control/GameplayTask.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/control/TaskManager.h"

namespace game {

void GameplayTask::Declare(engine::Declaration<GameplayTask>& d) {
    d.Field("IsOptional", &GameplayTask::IsOptional);
    d.Field("DisplayPrefab", &GameplayTask::DisplayPrefab);
    d.Field("DisplayString", &GameplayTask::DisplayString);
    d.Field("Type", &GameplayTask::Type);
    d.Field("DisplaySprite", &GameplayTask::DisplaySprite);
    d.Field("CurrencyType", &GameplayTask::CurrencyType);
    d.Field("RewardMultiplier", &GameplayTask::RewardMultiplier);
    d.Field("TaskID", &GameplayTask::TaskID);
}

// The key, the listeners and both subscriptions keep their defaults, since the source's handlers
// are bound to the source's address.
GameplayTask::GameplayTask(const GameplayTask& other) {
    CopyContent(other);
}

GameplayTask& GameplayTask::operator=(const GameplayTask& other) {
    if (this != &other) {
        StopFollowingLevelWin();
        // The chain is read before StopFollowingChain sets it to null, else ForgetTask could not
        // be reached.
        if (TaskManager* following = chain.Get()) {
            following->ForgetTask(*this);
        }
        StopFollowingChain();
        CopyContent(other);
    }
    return *this;
}

GameplayTask::~GameplayTask() {
    // The game manager and the chain may outlive the owner of this record.
    StopFollowingLevelWin();
    if (TaskManager* following = chain.Get()) {
        following->ForgetTask(*this);
    }
    StopFollowingChain();
}

void GameplayTask::CopyContent(const GameplayTask& other) {
    IsOptional = other.IsOptional;
    DisplayPrefab = other.DisplayPrefab;
    DisplayString = other.DisplayString;
    Type = other.Type;
    DisplaySprite = other.DisplaySprite;
    CurrencyType = other.CurrencyType;
    RewardMultiplier = other.RewardMultiplier;
    TaskID = other.TaskID;
    IsCompleted = other.IsCompleted;
}

std::string GameplayTask::TaskSaveString() const {
    return TaskID + std::to_string(GameManager::LevelOnCurrent());
}

void GameplayTask::Initialize() {
    // TaskID "Dig" at level 3 gives the key "Dig3".
    saveString = TaskSaveString();
    if (engine::Prefs::GetInt(saveString, 0) == 1) {
        // Set before SubscribeTask, so the chain receives the record with its stored state.
        IsCompleted = true;
    }
    if (TaskManager* chain = TaskManager::Instance()) {
        chain->SubscribeTask(*this);
    } else {
        engine::Log::Error("Task '" + TaskID + "' found no task chain to join");
    }
    // Drops an earlier subscription, so a repeated call leaves one level-win handler.
    StopFollowingLevelWin();
    if (GameManager* gameManager = GameManager::Instance()) {
        levelWinSource = gameManager;
        levelWinHandle = gameManager->OnLevelWin.Add([this] { DeleteProgress(); });
    } else {
        engine::Log::Error("Task '" + TaskID + "' found no game manager; its progress outlives the level");
    }
}

void GameplayTask::TaskCompleted() {
    if (IsCompleted) {
        return;
    }
    if (saveString.empty()) {
        engine::Log::Error("Task '" + TaskID +
                           "' completed before it was initialised; stored for this level");
        saveString = TaskSaveString();
    }
    // Key and flag are set before the event: listeners see the task completed, and a nested call
    // returns at the guard.
    engine::Prefs::SetInt(saveString, 1);
    IsCompleted = true;
    OnTaskCompleted.Invoke(this);
}

void GameplayTask::DeleteProgress() {
    // The key of the level just won, fixed before the level number was raised.
    engine::Prefs::DeleteKey(saveString);
    engine::Prefs::Save();
    StopFollowingLevelWin();
}

void GameplayTask::FollowChain(TaskManager& following) {
    // Following again replaces the old handler, so one completion is not reported twice.
    StopFollowingChain();
    chain = &following;
    chainHandle =
        OnTaskCompleted.Add(&following, [&following](GameplayTask* task) { following.TaskCompleted(*task); });
}

void GameplayTask::StopFollowingChain() {
    OnTaskCompleted.Remove(chainHandle);
    chain = nullptr;
    chainHandle = 0;
}

void GameplayTask::StopFollowingLevelWin() {
    // When the manager is gone there is nothing to remove, and only the fields are reset.
    if (GameManager* gameManager = levelWinSource.Get()) {
        gameManager->OnLevelWin.Remove(levelWinHandle);
    }
    levelWinSource = nullptr;
    levelWinHandle = 0;
}

} // namespace game
