/*
 * Turns stored construction play time into a gem payout on a screen of its own. TryActivate reads
 * the time, fixes the amount in numGems and opens the screen over the hidden others. The button
 * then pays that amount, brings the other screens back and removes the key and the build timers,
 * so the same play time is not paid again.
 */
#include "game/ui/ThankYouCanvasController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CurrencyManager.h"
#include "game/control/WorldMetaController.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UICanvasManager.h"

namespace game {

namespace {

// Never written by this game (it stores its play time under another key), so the screen stays dormant.
constexpr const char* kPlaytimeConstruction = "PlaytimeConstruction";
// Less play time than this pays nothing.
constexpr float kMinPlaytime = 10.0f;
// Payouts are rounded up to whole fives.
constexpr float kPayoutGemStep = 5.0f;

} // namespace

void ThankYouCanvasController::Declare(engine::Declaration<ThankYouCanvasController>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("payoutCurve", &ThankYouCanvasController::payoutCurve);
    d.Field("payoutTransform", &ThankYouCanvasController::payoutTransform);
    d.Field("displayText", &ThankYouCanvasController::displayText);
    d.Operation("OnPayoutButtonPressed", &ThankYouCanvasController::OnPayoutButtonPressed);
}

void ThankYouCanvasController::TryActivate() {
    float playtime = engine::Prefs::GetFloat(kPlaytimeConstruction, 0.0f);
    // Written as a negated comparison so that exactly 10, and a NaN, are turned away too.
    if (!(playtime > kMinPlaytime)) {
        return;
    }
    // A curve value of 12 gives 12 / 5 = 2.4, rounded up to 3 steps, so 15 gems.
    numGems = static_cast<int>(std::ceil(payoutCurve.Evaluate(playtime) / kPayoutGemStep) * kPayoutGemStep);
    UICanvasManager* screens = UICanvasManager::Instance();
    if (screens != nullptr) {
        // With no exclusion, every screen on the stack is closed, so this must come before opening
        // this one. The stack keeps its entries for RevertCanvasHide.
        screens->HideAllCanvas(nullptr);
        screens->ActivateCanvas<ThankYouCanvasController>();
    }
    if (displayText) {
        displayText->SetText(fmt::format("{0} <sprite=0>", numGems));
    }
}

void ThankYouCanvasController::OnPayoutButtonPressed() {
    UICanvasManager* screens = UICanvasManager::Instance();
    if (CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr) {
        const auto* from = payoutTransform ? payoutTransform->GetComponent<engine::RectTransform>() : nullptr;
        // The burst starts at the screen centre when no payout element is set.
        bar->BurstGems(static_cast<float>(numGems),
                       from != nullptr ? from->ScreenPosition() : CurrencyCanvas::ScreenCenter());
    }
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (ScriptableCurrency* gems = currencies != nullptr ? currencies->Gems.Get() : nullptr) {
        gems->IncrementValue(static_cast<float>(numGems), std::nullopt, true);
    }
    // Cleared after both uses above; another press would then add zero gems.
    numGems = 0;
    if (screens != nullptr) {
        // Closed before the revert, which activates whatever is still on the stack.
        screens->DeactivateCanvas<ThankYouCanvasController>();
        screens->RevertCanvasHide();
    }
    if (WorldMetaController* timers = WorldMetaController::Instance()) {
        for (const std::shared_ptr<IndividualTimer>& timer :
             timers->GetTimersOfType(IndividualTimer::TimerType::Construction)) {
            timers->DeleteTimer(timer->TimeTag);
        }
    }
    engine::Prefs::DeleteKey(kPlaytimeConstruction);
    engine::Prefs::Save();
}

} // namespace game
