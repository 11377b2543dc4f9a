#pragma once

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardedADButton.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The end-of-day offer of the value of the chunks left lying around, for a rewarded video. Taken or
/// refused, the screen closes through its exit animation and then hands the day back to its caller.
class LeaveBehindCanvas : public UICanvasElement {
public:
    /// Game seconds between the payout and the screen's closing.
    static constexpr float kCloseDelay = 1.0f;

    /// Scene data: bool "Active", whose closing clip ends in OnExitAnimationCompleted.
    engine::Ref<engine::Animator> anim;
    /// Scene data: the value label and the video button.
    engine::Ref<engine::Text> valueText;
    engine::Ref<RewardedADButton> adButton;

    /// True once the offer was taken or refused.
    bool HasClaimed() const { return hasClaimed; }
    /// The value on offer.
    float RewardValue() const { return rewardValue; }

    /// The value on offer and what runs once the screen has closed.
    void Initialize(float totalValue, std::function<void()> callback);
    /// Opens the screen, freezes the vehicle and reports the video opportunity.
    void Activate() override;
    /// Starts the closing animation and frees the vehicle.
    void Deactivate() override;
    /// Buttons.
    void OnTakeItButtonPressed();
    void OnLoseItButtonPressed();
    /// The video's reward: pays the value, removes the loose chunks and closes a second later.
    void TakeReward();
    /// The closing animation has ended.
    void OnExitAnimationCompleted();

    static void Declare(engine::Declaration<LeaveBehindCanvas>& d);

private:
    void Close();

    bool hasClaimed = false;
    float rewardValue = 0.0f;
    std::function<void()> callbackOnClose;
};

} // namespace game
