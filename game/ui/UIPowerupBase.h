#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"

namespace game {

class RewardedADButton;

/// A button of the powerup panel: an offer that counts down its stay and is taken for a rewarded video,
/// then a running display, then it leaves. Its animator's "State Index" is 0 offer, 1 running, 2 leaving.
class UIPowerupBase : public engine::Behaviour {
public:
    /// Animator states of "State Index".
    static constexpr int kOfferState = 0;
    static constexpr int kRunningState = 1;
    static constexpr int kLeavingState = 2;

    /// Raised when the button is shown as an offer (a rewarded opportunity).
    engine::Event<> AdShown;
    /// Editor-set: the radial fill of the offer's countdown.
    engine::Ref<engine::Image> fillImage;
    /// Editor-set: the video that pays for the offer.
    engine::Ref<RewardedADButton> adButton;
    /// Editor-set: the button's animator.
    engine::Ref<engine::Animator> anim;

    /// Seconds an offer stays.
    virtual float TotalAliveTimer() const = 0;
    /// The grant, once the video was watched.
    virtual void OnAdCompleted() = 0;
    /// The button was pressed: an open offer asks for its video.
    virtual void OnButtonPressed();

    /// The offer never runs out.
    void MakeUnlimited();
    /// The button leaves (its leaving animation ends it).
    void Deactivate();
    /// Reports the rewarded opportunity.
    void OnADShown();
    /// End of the leaving animation: the button is destroyed.
    void OnExitAnimationCompleted();

    /// Seconds left of the offer.
    float CurrentTimer() const { return currentTimer; }
    /// True while the button is an open offer.
    bool IsOffer() const { return active; }

    void Awake() override;
    void Update() override;

    static void Declare(engine::Declaration<UIPowerupBase>& d);

protected:
    void SetState(int state);

    float currentTimer = 0.0f;
    bool isUnlimited = false;
    bool active = true;
};

} // namespace game
