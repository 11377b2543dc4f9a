#pragma once

#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

class GameManager;
class TaskManager;

/// One of a day's tasks, held in a field of its owner: its text, picture and reward, its completion
/// stored under its id and the level number until the level is won.
struct GameplayTask {
    enum class TaskType { Normal = 0, CollectItem = 1 };

    GameplayTask() = default;
    /// A copy has the content only: it is not initialised and has no listeners.
    GameplayTask(const GameplayTask& other);
    GameplayTask& operator=(const GameplayTask& other);
    ~GameplayTask();

    /// Raised once when the task is completed.
    engine::Event<GameplayTask*> OnTaskCompleted;
    /// Not needed to finish the day.
    bool IsOptional = false;
    /// The row the task screen instantiates for this task.
    engine::Ref<engine::Template> DisplayPrefab;
    /// The task's text; owners may replace "$WRENCH_VALUE" and "$BLGD_VALUE" before Initialize.
    std::string DisplayString;
    /// Kind (content only).
    TaskType Type = TaskType::Normal;
    /// Picture shown with the task.
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    /// Currency of the reward.
    engine::Ref<ScriptableCurrency> CurrencyType;
    /// The reward as a multiple of the level's value.
    float RewardMultiplier = 0.0f;
    /// Prefix of the stored completion key; unique among the level's tasks.
    std::string TaskID;
    /// Completed in the current level.
    bool IsCompleted = false;

    /// TaskID followed by the current level number.
    std::string TaskSaveString() const;
    /// Fixes the stored key, reads the completion (no event), joins the day's task chain and deletes the
    /// key when the level is won. Called once by the owner when the level starts.
    void Initialize();
    /// Stores the completion (not flushed) and raises OnTaskCompleted, once.
    void TaskCompleted();
    /// The level was won: the key fixed at Initialize is deleted (flushed).
    void DeleteProgress();
    /// The chain lists this open task: its completion is reported there, and the record leaves the
    /// chain's lists when it goes first.
    void FollowChain(TaskManager& chain);
    /// The chain no longer follows this task.
    void StopFollowingChain();

    static void Declare(engine::Declaration<GameplayTask>& d);

private:
    void CopyContent(const GameplayTask& other);
    void StopFollowingLevelWin();

    std::string saveString;
    engine::Ref<GameManager> levelWinSource;
    engine::EventHandle levelWinHandle = 0;
    engine::Ref<TaskManager> chain;
    engine::EventHandle chainHandle = 0;
};

} // namespace game
