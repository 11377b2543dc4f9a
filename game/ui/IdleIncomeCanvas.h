#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardedADButton.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The pop-up that offers the idle income the city earned while the player was away, once per process
/// at the first start of the main game: collect it, or double it with a rewarded video. It pays once.
class IdleIncomeCanvas : public UICanvasElement {
public:
    /// Scene data: bool "Active"; the exit clip switches the object off.
    engine::Ref<engine::Animator> anim;
    /// Scene data: the amount label.
    engine::Ref<engine::Text> valueText;
    /// Scene data: the doubling video button (its reward is bound to TakeReward).
    engine::Ref<RewardedADButton> adButton;
    /// Scene data: the mark shown when the bank is full.
    engine::Ref<engine::GameObject> fullParent;

    /// Offers the waiting income, once per process.
    void CheckActivate();
    /// Sets the amount and the full mark.
    void Initialize(float totalValue, bool isFull);
    /// The double button: plays the video unless the income was claimed.
    void OnTakeItButtonPressed();
    /// The video's reward: pays twice the income unless it was claimed.
    void TakeReward();
    /// The collect button: pays the income unless it was claimed.
    void OnNormalCollectPressed();
    /// End of the exit clip: the object off.
    void OnExitAnimationCompleted() { SwitchOff(); }
    /// The income offered.
    float RewardValue() const { return rewardValue; }
    /// Whether the income was paid.
    bool HasClaimed() const { return hasClaimed; }

    void Activate() override;
    void Deactivate() override;

    /// Back to the start of a process (tests).
    static void ResetProcessState() { hasChecked = false; }

    static void Declare(engine::Declaration<IdleIncomeCanvas>& d);

private:
    void Pay(float value);

    static inline bool hasChecked = false;
    bool hasClaimed = false;
    float rewardValue = 0.0f;
};

} // namespace game
