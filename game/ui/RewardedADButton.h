#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Binding.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

class ADManager;

/// The one button through which every rewarded video is offered: it shows whether a video can be
/// watched and, when pressed, spends a ticket (while the player holds any) or plays a video at its
/// placement, then fires the reward its owner bound to it. It grants nothing itself.
class RewardedADButton : public engine::Behaviour {
public:
    enum class RewardedADButtonStatus { Basic = 0, Rewarded = 1, WaitingRewarded = 2, NoConnection = 3 };

    /// The reward: fired once per watched video or spent ticket.
    engine::BindingList OnADViewCompleted;
    /// Fired by a press without a ready video, without internet.
    engine::BindingList OnADAttempedWhenNoInternet;
    /// Fired by a press without a ready video, with internet.
    engine::BindingList OnADAttempedWhenNoAD;
    /// Raised with every status the button takes (not while tickets are held).
    engine::Event<RewardedADButtonStatus> StatusUpdated;
    /// Optional: bools "Ready" and "IsTicket", trigger "Pressed".
    engine::Ref<engine::Animator> anim;
    /// Optional: the ticket marker and the video marker.
    engine::Ref<engine::GameObject> ticketParent;
    engine::Ref<engine::GameObject> playLoadParent;

    /// The ad placement sent to the ad manager and to analytics ("UNDEFINED" by default).
    const std::string& ADLocation() const { return adLocation; }
    void SetADLocation(std::string location) { adLocation = std::move(location); }
    /// The current status.
    RewardedADButtonStatus ButtonStatus() const { return buttonStatus; }
    /// Takes a status: while tickets are held only "Ready" is set; else the status is stored, shown and
    /// reported.
    void SetButtonStatus(RewardedADButtonStatus status);
    /// True while the button waits for the outcome of its video.
    bool IsWaitingForVideo() const { return completionHandle != 0; }

    /// The press.
    void OnButtonClicked();
    /// Spends a ticket or starts the video; the press animation calls it when it ends.
    void OnButtonPressCompleted();
    /// Recomputes the status.
    void RefreshActivateStates();
    /// Reports a rewarded-video opportunity at the button's placement.
    void TriggerIsShown();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<RewardedADButton>& d);

private:
    bool HasTickets() const { return ticketCurrency && ticketCurrency->Value() > 0.0f; }
    void RewardedVideoIsAvailable(bool available);
    void RewardedVideoCompleted(bool rewarded);
    void DropCompletion();
    void PlayPress();

    std::string adLocation = "UNDEFINED";
    RewardedADButtonStatus buttonStatus = RewardedADButtonStatus::Basic;
    engine::Ref<ScriptableCurrency> ticketCurrency;
    bool recheckADManager = false;
    engine::Ref<ADManager> availabilitySource;
    engine::EventHandle availabilityHandle = 0;
    engine::EventHandle ticketHandle = 0;
    engine::Ref<ADManager> completionSource;
    engine::EventHandle completionHandle = 0;
};

} // namespace game
