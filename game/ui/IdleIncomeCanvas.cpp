/*
 * Offers the waiting idle payout once and pays it plain or doubled. CheckActivate reads the
 * amount, Initialize stores and shows it, and the screen registry opens the canvas. Both collect
 * paths meet in Pay, which hands over the cash, closes the screen and clears the timers' payout;
 * hasClaimed stops a second payment.
 */
#include "game/ui/IdleIncomeCanvas.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/ProcessStateRegistry.h"
#include "game/control/CurrencyManager.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UIAccess.h"
#include "game/ui/UICanvasManager.h"

namespace game {

namespace {

constexpr const char* kIdlePayoutId = "IdleIncome";
// The video doubles the income.
constexpr float kVideoFactor = 2.0f;

// The initializer is here for its side effect: it registers the reset function while static
// objects are set up.
const bool idleIncomeCanvasRegistered =
    engine::ProcessStateRegistry::Register("IdleIncomeCanvas", &IdleIncomeCanvas::ResetProcessState);

} // namespace

void IdleIncomeCanvas::Declare(engine::Declaration<IdleIncomeCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("anim", &IdleIncomeCanvas::anim);
    d.Field("valueText", &IdleIncomeCanvas::valueText);
    d.Field("adButton", &IdleIncomeCanvas::adButton);
    d.Field("fullParent", &IdleIncomeCanvas::fullParent);
    d.Operation("OnTakeItButtonPressed", &IdleIncomeCanvas::OnTakeItButtonPressed);
    d.Operation("TakeReward", &IdleIncomeCanvas::TakeReward);
    d.Operation("OnNormalCollectPressed", &IdleIncomeCanvas::OnNormalCollectPressed);
    d.Operation("OnExitAnimationCompleted", &IdleIncomeCanvas::OnExitAnimationCompleted);
}

void IdleIncomeCanvas::CheckActivate() {
    if (hasChecked) {
        return;
    }
    // Set before the tests below, so a missing controller or an empty payout also uses up the
    // check.
    hasChecked = true;
    WorldMetaController* timers = WorldMetaController::Instance();
    if (timers == nullptr) {
        return;
    }
    const float waiting = timers->GetTotalPayoutWaiting();
    // The negated form also refuses NaN, for which waiting <= 0 would be false.
    if (!(waiting > 0.0f)) {
        return;
    }
    // Runs before the canvas opens, so the amount and its label are in place when it appears.
    Initialize(waiting, waiting >= timers->TotalIdleIncomeCapacity());
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->ActivateCanvas<IdleIncomeCanvas>();
    }
    if (CurrencyCanvas* bar = UIAccess::CurrencyBar()) {
        bar->ActivateCash();
    }
}

void IdleIncomeCanvas::Initialize(float totalValue, bool isFull) {
    rewardValue = totalValue;
    if (valueText) {
        // The label rounds up while rewardValue keeps its fraction: 12.2 shows as 13, and a plain
        // collect pays 12.2.
        valueText->SetText(fmt::format("{:.0f}", std::ceil(totalValue)));
    }
    if (fullParent) {
        fullParent->SetActive(isFull);
    }
}

void IdleIncomeCanvas::Activate() {
    SwitchOn();
    if (anim) {
        anim->SetBool("Active", true);
    }
    UIAccess::BlockPlayerMovement(this);
    if (adButton) {
        adButton->TriggerIsShown();
    }
}

void IdleIncomeCanvas::Deactivate() {
    // With an animator on an active object, only the closing state is set and the object stays on
    // for the animation; otherwise nothing could play, so it is switched off at once.
    if (anim && GetGameObject().ActiveInHierarchy()) {
        anim->SetBool("Active", false);
    } else {
        SwitchOff();
    }
    UIAccess::UnblockPlayerMovement(this);
}

void IdleIncomeCanvas::OnNormalCollectPressed() {
    Pay(rewardValue);
}

void IdleIncomeCanvas::OnTakeItButtonPressed() {
    if (!hasClaimed && adButton) {
        adButton->OnButtonClicked();
    }
}

void IdleIncomeCanvas::TakeReward() {
    // A collect during the video button's press, or a second ticket, must not pay again.
    Pay(kVideoFactor * rewardValue);
}

void IdleIncomeCanvas::Pay(float value) {
    if (hasClaimed) {
        return;
    }
    // Set before anything is paid, so a call that comes back in during the burst or the closing
    // ends at the test above.
    hasClaimed = true;
    if (CurrencyCanvas* bar = UIAccess::CurrencyBar()) {
        const engine::Vector2 from =
            valueText ? UIAccess::ScreenPositionOf(*valueText) : CurrencyCanvas::ScreenCenter();
        bar->BurstCash(value, from, true, kIdlePayoutId);
    } else if (CurrencyManager* currencies = CurrencyManager::Instance(); currencies && currencies->Cash) {
        currencies->Cash->IncrementValue(value, kIdlePayoutId, true);
    }
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<IdleIncomeCanvas>();
    }
    if (WorldMetaController* timers = WorldMetaController::Instance()) {
        // The waiting payout is cleared on collecting; Deactivate alone leaves it.
        timers->ClearAllTimersPayout();
    }
}

} // namespace game
