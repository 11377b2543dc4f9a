/*
 * Polls the bank's waiting cash and eases a label and a fill bar towards it. Start subscribes to
 * the capacity, Update counts down to the next read and moves the shown amount on every call, and
 * OnDestroy ends the subscription.
 */
#include "game/ui/canvas/BankTimerDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/control/WorldMetaController.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

// The bank is re-read once a second; the shown amount closes 8 x the frame time of the gap each frame.
constexpr float kRecheckSeconds = 1.0f;
constexpr float kTimerEaseRate = 8.0f;
constexpr int kDecimals = 2;

} // namespace

void BankTimerDisplay::Start() {
    UIWorldSpaceTrackingMovingDisplayItem::Start();
    if (WorldMetaController* timers = WorldMetaController::Instance()) {
        capacityHandle = timers->OnTotalBankCapacityChanged.Add(
            this, [this](float capacity) { totalCapacity = capacity; });
        totalCapacity = timers->TotalIdleIncomeCapacity();
    }
    lastShownValue = rewardValue;
}

void BankTimerDisplay::Update() {
    delayRecheck -= engine::Time::DeltaTime();
    if (delayRecheck <= 0.0f) {
        // Without a controller the last amount is kept and the countdown still restarts.
        if (WorldMetaController* timers = WorldMetaController::Instance()) {
            rewardValue = timers->GetTotalPayoutWaiting();
        }
        delayRecheck = kRecheckSeconds;
    }
    // At 0.025 s per frame a fifth of the gap closes; from 0.125 s upwards the clamp puts the
    // value exactly on the target.
    lastShownValue +=
        (rewardValue - lastShownValue) * std::clamp(kTimerEaseRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
    // Until a capacity above zero is known the bar keeps its position, which avoids dividing by
    // zero.
    if (sliderBar && totalCapacity > 0.0f) {
        sliderBar->SetValue(lastShownValue / totalCapacity);
    }
    if (totalValueInSafe) {
        totalValueInSafe->SetText(
            "$" + MoneyConverter::ReturnIdleMoneyString(std::ceil(lastShownValue), kDecimals, "", false));
    }
}

void BankTimerDisplay::OnDestroy() {
    if (WorldMetaController* timers = WorldMetaController::Instance();
        timers != nullptr && capacityHandle != 0) {
        timers->OnTotalBankCapacityChanged.Remove(capacityHandle);
    }
}

} // namespace game
