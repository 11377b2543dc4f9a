/*
 * Shows the idle income WorldMetaController reports as waiting, as an eased label and fill bar,
 * and pays it out on request. The income is read on opening and then about once a second from
 * Update, while the shown amount chases the last read. The collect button and the video reward
 * both end in PayOut, which reads again, sends coins to the currency bar and clears the timers.
 * Activate opens the gate for payouts and follows the capacity; Deactivate ends both.
 */
#include "game/ui/canvas/BankCanvas.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/control/ADManager.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/CanvasSwitches.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

// The shown amount closes in on the waiting one at this share per second.
constexpr float kShownValueEaseRate = 8.0f;
constexpr int kMoneyDecimals = 2;
constexpr float kDoubled = 2.0f;
constexpr float kSingle = 1.0f;

} // namespace

void BankCanvas::Declare(engine::Declaration<BankCanvas>& d) {
    d.Inherit<TileCanvasElement>();
    d.Field("totalValueInSafe", &BankCanvas::totalValueInSafe);
    d.Field("cashSpawnTransform", &BankCanvas::cashSpawnTransform);
    d.Field("fullObjects", &BankCanvas::fullObjects);
    d.Field("deactiveButtonParents", &BankCanvas::deactiveButtonParents);
    d.Field("adButton", &BankCanvas::adButton);
    d.Field("fillSlider", &BankCanvas::fillSlider);
    d.Field("collectButtonAnimator", &BankCanvas::collectButtonAnimator);
    d.Field("tutorialHandAnimator", &BankCanvas::tutorialHandAnimator);
    d.Operation("OnCollectButtonPressed", &BankCanvas::OnCollectButtonPressed);
    d.Operation("OnRVButtonPressed", &BankCanvas::OnRVButtonPressed);
    d.Operation("OnRVButtonPressedCompleted", &BankCanvas::OnRVButtonPressedCompleted);
    d.Operation("OnCollectMultiplierCompleted", &BankCanvas::OnCollectMultiplierCompleted);
}

void BankCanvas::Activate() {
    TileCanvasElement::Activate();
    isOpen = true;
    Refresh();
    WorldMetaController* timers = WorldMetaController::Instance();
    if (timers != nullptr) {
        // Opening twice without closing would overwrite the handle and leave the first handler
        // registered, so the old one is dropped first.
        DropCapacitySubscription();
        capacityHandle = timers->OnTotalBankCapacityChanged.Add(
            this, [this](float capacity) { totalCapacity = capacity; });
        // The handler only hears later events, so the current capacity is fetched here.
        totalCapacity = timers->TotalIdleIncomeCapacity();
    }
    // Starting at the fresh read keeps the label from counting up or down from the amount of the
    // previous visit.
    lastShownValue = rewardValue;
}

void BankCanvas::Deactivate() {
    TileCanvasElement::Deactivate();
    isOpen = false;
    DropCapacitySubscription();
}

void BankCanvas::OnDestroy() {
    DropCapacitySubscription();
}

void BankCanvas::DropCapacitySubscription() {
    WorldMetaController* timers = WorldMetaController::Instance();
    if (timers != nullptr && capacityHandle != 0) {
        timers->OnTotalBankCapacityChanged.Remove(capacityHandle);
    }
    // Zero means not subscribed. It is set even when the controller is already gone, so OnDestroy
    // after Deactivate finds nothing left to remove.
    capacityHandle = 0;
}

void BankCanvas::Refresh() {
    // Each read restarts the countdown, including the reads made by PayOut.
    delayRecheck = kRecheckSeconds;
    WorldMetaController* timers = WorldMetaController::Instance();
    rewardValue = timers != nullptr ? timers->GetTotalPayoutWaiting() : 0.0f;
}

void BankCanvas::Update() {
    if (delayRecheck > 0.0f) {
        delayRecheck -= engine::Time::DeltaTime();
    } else {
        Refresh();
    }
    // A frame of 0.025 s closes 0.2 of the gap, so from 0 towards 100 the first step shows 20. The
    // clamp makes frames longer than 0.125 s land on the target instead of overshooting it.
    lastShownValue += (rewardValue - lastShownValue) *
                      engine::Mathf::Clamp01(kShownValueEaseRate * engine::Time::DeltaTime());
    if (fillSlider && totalCapacity > 0.0f) {
        fillSlider->SetValue(lastShownValue / totalCapacity);
    }
    // Rounding up lets the label reach the full amount while the eased value is still a fraction
    // short: 99.2 reads as 100.
    SetLabel(totalValueInSafe,
             "$" +
                 MoneyConverter::ReturnIdleMoneyString(std::ceil(lastShownValue), kMoneyDecimals, "", false) +
                 "/" + MoneyConverter::ReturnIdleMoneyString(totalCapacity, kMoneyDecimals, "", false));
    // The full markers follow the eased value, so they appear together with the filled bar: at a
    // capacity of 500 they wait until about 499.5 is shown.
    for (const engine::Ref<engine::GameObject>& object : fullObjects) {
        SetObjectActive(object, std::nearbyint(lastShownValue) >= totalCapacity);
    }
    // The covers follow the last read instead, so they react to a payout at once and not after the
    // label has run down.
    for (const engine::Ref<engine::GameObject>& object : deactiveButtonParents) {
        SetObjectActive(object, std::nearbyint(rewardValue) <= 0.0f);
    }
}

void BankCanvas::SetTutorialStatus(bool status) {
    SetObjectActive(tutorialHandAnimator, status);
}

bool BankCanvas::PayOut(float factor, const char* itemID) {
    // Only the open screen pays, and only what is waiting now: a reward that arrives once the screen has
    // gone, or long after the last read, must not pay an amount that is no longer there.
    if (!isOpen) {
        return false;
    }
    Refresh();
    if (rewardValue <= 0.0f) {
        return false;
    }
    UICanvasManager* screens = UICanvasManager::Instance();
    if (CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr) {
        engine::Vector2 from =
            cashSpawnTransform ? cashSpawnTransform->ScreenPosition() : CurrencyCanvas::ScreenCenter();
        bar->BurstCash(rewardValue * factor, from, true, itemID);
    }
    // The burst above has already used rewardValue, so the timers can be cleared now. The read
    // that follows replaces the paid amount without waiting for the next timed one.
    if (WorldMetaController* timers = WorldMetaController::Instance()) {
        timers->ClearAllTimersPayout();
    }
    Refresh();
    return true;
}

void BankCanvas::OnCollectButtonPressed() {
    // A refused payout skips the press animation and the interstitial trigger as well.
    if (!PayOut(kSingle, "IdleIncomeBank")) {
        return;
    }
    if (collectButtonAnimator) {
        collectButtonAnimator->SetTrigger("Press");
    }
    if (ADManager* ads = ADManager::Instance()) {
        ads->OnInterstitialTrigger(false);
    }
}

void BankCanvas::OnRVButtonPressed() {
    // This test uses the last read, which may be about a second old; the amount paid is read
    // afresh when the reward arrives.
    if (rewardValue > 0.0f && adButton) {
        adButton->OnButtonClicked();
    }
}

void BankCanvas::OnRVButtonPressedCompleted() {
    if (adButton) {
        adButton->OnButtonPressCompleted();
    }
}

void BankCanvas::OnCollectMultiplierCompleted() {
    // With 150 waiting, 300 is sent to the currency bar. If the screen has closed meanwhile,
    // PayOut refuses and nothing is cleared.
    PayOut(kDoubled, "IdleIncomeBank2x");
}

} // namespace game
