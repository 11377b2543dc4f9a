/*
 * Decides whether a press is paid with a ticket or with a video, and keeps the button's look in
 * step with that. Tickets come first everywhere: HasTickets is asked again on the press, at the
 * end of the press animation and whenever a status is set. Without tickets, the status comes from
 * the ad manager and the internet state. A press runs from OnButtonClicked through PlayPress to
 * OnButtonPressCompleted, which spends the ticket or subscribes to the outcome of the video. A
 * non-zero completionHandle marks a video as pending until DropCompletion clears it.
 */
#include "game/ui/RewardedADButton.h"

#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ADManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/ui/UIKeys.h"

namespace game {

namespace {

bool InternetReachable() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

} // namespace

void RewardedADButton::Declare(engine::Declaration<RewardedADButton>& d) {
    d.Field("OnADViewCompleted", &RewardedADButton::OnADViewCompleted);
    d.Field("OnADAttempedWhenNoInternet", &RewardedADButton::OnADAttempedWhenNoInternet);
    d.Field("OnADAttempedWhenNoAD", &RewardedADButton::OnADAttempedWhenNoAD);
    d.Field("ADLocation", &RewardedADButton::adLocation);
    d.Field("anim", &RewardedADButton::anim);
    d.Field("ticketParent", &RewardedADButton::ticketParent);
    d.Field("playLoadParent", &RewardedADButton::playLoadParent);
    d.Operation("OnButtonClicked", &RewardedADButton::OnButtonClicked);
    d.Operation("OnButtonPressCompleted", &RewardedADButton::OnButtonPressCompleted);
    d.Operation("RefreshActivateStates", &RewardedADButton::RefreshActivateStates);
    d.Operation("TriggerIsShown", &RewardedADButton::TriggerIsShown);
}

void RewardedADButton::Start() {
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        return;
    }
    // The manager subscribed to is remembered, so OnDestroy removes the handle from that same
    // object instead of asking for the current instance.
    availabilitySource = ads;
    availabilityHandle = ads->RewardedVideoStatusChanged.Add(
        this, [this](bool available) { RewardedVideoIsAvailable(available); });
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        ticketCurrency = currencies->Tickets;
    }
    if (ticketCurrency) {
        ticketHandle = ticketCurrency->ValueChanged.Add(this, [this](float) { RefreshActivateStates(); });
    }
    RefreshActivateStates();
}

void RewardedADButton::OnEnable() {
    RefreshActivateStates();
}

// Retries a refresh that found no ad manager. The flag is cleared before the refresh, so the work
// is done once and not on each frame.
void RewardedADButton::Update() {
    if (recheckADManager && ADManager::Instance() != nullptr) {
        recheckADManager = false;
        RefreshActivateStates();
    }
}

// The handlers capture this button, so they have to leave the events before it goes, including the
// one for a video still pending.
void RewardedADButton::OnDestroy() {
    if (ScriptableCurrency* tickets = ticketCurrency.Get()) {
        tickets->ValueChanged.Remove(ticketHandle);
    }
    if (ADManager* ads = availabilitySource.Get()) {
        ads->RewardedVideoStatusChanged.Remove(availabilityHandle);
    }
    DropCompletion();
}

// Checks in order of priority: tickets, then a ready video, then the internet. With 2 tickets the
// ticket marker shows, the video marker hides and the ad manager is not asked. With 0 tickets and
// no video, the status is WaitingRewarded with internet and NoConnection without. When there is no
// ad manager yet, nothing changes and Update tries again.
void RewardedADButton::RefreshActivateStates() {
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        recheckADManager = true;
        return;
    }
    if (ticketCurrency) {
        const bool tickets = ticketCurrency->Value() > 0.0f;
        if (tickets) {
            SetButtonStatus(RewardedADButtonStatus::Rewarded);
        }
        if (engine::GameObject* marker = ticketParent.Get()) {
            marker->SetActive(tickets);
            if (engine::Animator* animator = anim.Get()) {
                animator->SetBool("IsTicket", tickets);
            }
        }
        if (engine::GameObject* marker = playLoadParent.Get()) {
            marker->SetActive(!tickets);
        }
        if (tickets) {
            return;
        }
    }
    bool isHighValue = false;
    if (ads->IsRewardedVideoAvailable(isHighValue)) {
        SetButtonStatus(RewardedADButtonStatus::Rewarded);
    } else {
        SetButtonStatus(InternetReachable() ? RewardedADButtonStatus::WaitingRewarded
                                            : RewardedADButtonStatus::NoConnection);
    }
}

void RewardedADButton::RewardedVideoIsAvailable(bool available) {
    SetButtonStatus(available ? RewardedADButtonStatus::Rewarded : RewardedADButtonStatus::WaitingRewarded);
}

// With tickets held the button looks ready whatever status is passed in, and the method returns
// before buttonStatus is stored or StatusUpdated is raised. ButtonStatus therefore keeps its last
// value from the time without tickets.
void RewardedADButton::SetButtonStatus(RewardedADButtonStatus status) {
    engine::Animator* animator = anim.Get();
    if (HasTickets()) {
        if (animator != nullptr) {
            animator->SetBool("Ready", true);
        }
        return;
    }
    buttonStatus = status;
    // An inactive animator is skipped, but the status is still stored and reported. OnEnable
    // recomputes it when the button comes back.
    if (animator != nullptr && animator->GetGameObject().ActiveInHierarchy()) {
        animator->SetBool("Ready", status == RewardedADButtonStatus::Rewarded);
    }
    StatusUpdated.Invoke(status);
}

void RewardedADButton::OnButtonClicked() {
    if (HasTickets()) {
        PlayPress();
        return;
    }
    ADManager* ads = ADManager::Instance();
    bool isHighValue = false;
    const bool ready = ads != nullptr && ads->IsRewardedVideoAvailable(isHighValue);
    if (!ready) {
        if (InternetReachable()) {
            OnADAttempedWhenNoAD.Invoke();
        } else {
            OnADAttempedWhenNoInternet.Invoke();
        }
        if (buttonStatus != RewardedADButtonStatus::Rewarded) {
            return;
        }
    }
    PlayPress();
}

// With an animator the press is finished later, by the clip that calls OnButtonPressCompleted;
// without one it is finished at once, so the animator stays optional.
void RewardedADButton::PlayPress() {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Pressed");
    } else {
        OnButtonPressCompleted();
    }
}

// Tickets are checked again because the press animation may have run since the click. The choice
// between ticket and video made here is the one that counts.
void RewardedADButton::OnButtonPressCompleted() {
    if (HasTickets()) {
        OnADViewCompleted.Invoke();
        ticketCurrency->IncrementValue(-1.0f, adLocation, true);
        ticketCurrency->Save();
        // Marks the moment the last ticket is spent: going from 1 to 0 sets the preference, going
        // from 3 to 2 leaves it alone.
        if (ticketCurrency->Value() <= 0.0f) {
            engine::Prefs::SetInt(UIKeys::TicketWarning, 1);
        }
        return;
    }
    ADManager* ads = ADManager::Instance();
    // One video at a time per button: a second press while it plays must not stack a second reward.
    if (ads == nullptr || IsWaitingForVideo()) {
        return;
    }
    // The subscription comes before the attempt to play, so an outcome raised during that call is
    // not missed.
    completionSource = ads;
    completionHandle =
        ads->RewardedVideoCompleted.Add(this, [this](bool rewarded) { RewardedVideoCompleted(rewarded); });
    if (!ads->TryPlayRewardedVideo(adLocation)) {
        // No video started, so no completion comes; kept, the next video anywhere would pay this button.
        DropCompletion();
    }
}

// The subscription is dropped before the reward fires, so handlers of the reward already see
// IsWaitingForVideo as false. A video that ends without a reward only frees the button for the
// next press.
void RewardedADButton::RewardedVideoCompleted(bool rewarded) {
    DropCompletion();
    if (rewarded) {
        OnADViewCompleted.Invoke();
    }
}

// Ends the wait whether or not the manager is still there. Handle 0 means no video is pending,
// which is what IsWaitingForVideo tests.
void RewardedADButton::DropCompletion() {
    if (ADManager* ads = completionSource.Get()) {
        ads->RewardedVideoCompleted.Remove(completionHandle);
    }
    completionSource = nullptr;
    completionHandle = 0;
}

void RewardedADButton::TriggerIsShown() {
    GameAnalyticsEventManager::OnRVOpportunitySuggested(adLocation);
}

} // namespace game
