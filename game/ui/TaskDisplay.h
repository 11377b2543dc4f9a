#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/control/GameplayTask.h"

namespace game {

/// A row of the day-task panel, and the completion banner: the task's text, its cash reward and its
/// picture, ticked off when the task is done. The reward is paid only when the row's animation calls
/// CashOut.
class TaskDisplay : public engine::Behaviour {
public:
    /// The least reward, as a multiple of the task's multiplier, and the step rewards are rounded up to.
    static constexpr float kMinRewardPerMultiplier = 1500.0f;
    static constexpr float kRewardStep = 500.0f;

    /// Scene data: the task's text, the reward label, the optional picture.
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::Text> payoutText;
    engine::Ref<engine::Image> collectionImage;
    /// Scene data: bool "Completed", trigger "CheckOff".
    engine::Ref<engine::Animator> anim;

    /// The task shown (owned by the level's object that holds it), or null.
    GameplayTask* Task() const { return task; }
    /// Cash the row pays.
    float Value() const { return value; }
    /// True once the task is done.
    bool CompletedStatus() const { return completedStatus; }

    /// The cash reward of a task on a level worth levelValue.
    static float RewardFor(float levelValue, float rewardMultiplier);
    /// Shows the task and follows its completion.
    void SetTask(GameplayTask& shown);
    /// Ticks the row.
    void SetToCompleted(GameplayTask& done);
    /// Plays the tick; replayed when the row is enabled again.
    void ShowCompletedAnimation();
    /// Pays the reward through the currency bar, once (called by the row's animation).
    void CashOut();

    void OnEnable() override;

    static void Declare(engine::Declaration<TaskDisplay>& d);

private:
    void StopFollowing();

    GameplayTask* task = nullptr;
    engine::EventHandle completionHandle = 0;
    bool completedStatus = false;
    bool checkOff = false;
    bool cashedOut = false;
    float value = 0.0f;
};

} // namespace game
