/*
 * Pays a currency for a finished rewarded video and holds back the next one with a cooldown timer.
 * OnEnable looks the timer up by timerID, OnButtonPressed passes the press to the ad button only
 * while no cooldown runs, and OnRVCompleted pays and then starts the timer, creating and
 * registering one if none was found. ShowCooldown switches the visible parts and also subscribes
 * to the timer's elapsed event, which OnDisable takes back before it lets go of the timer.
 */
#include "game/ui/CurrencyRVButton.h"

#include "engine/ui/RectTransform.h"
#include "game/control/GameManager.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/UICanvasManager.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

constexpr const char* kPayoutId = "StoreRV";

} // namespace

void CurrencyRVButton::Declare(engine::Declaration<CurrencyRVButton>& d) {
    d.Field("adButton", &CurrencyRVButton::adButton);
    d.Field("currency", &CurrencyRVButton::currency);
    d.Field("payoutValueText", &CurrencyRVButton::payoutValueText);
    d.Field("timerText", &CurrencyRVButton::timerText);
    d.Field("payoutType", &CurrencyRVButton::payoutType);
    d.Field("timerParent", &CurrencyRVButton::timerParent);
    d.Field("rvParents", &CurrencyRVButton::rvParents);
    d.Field("timerID", &CurrencyRVButton::timerID);
    d.Field("numberCurrency", &CurrencyRVButton::numberCurrency);
    d.Field("percentCurrency", &CurrencyRVButton::percentCurrency);
    d.Operation("OnButtonPressed", &CurrencyRVButton::OnButtonPressed);
    d.Operation("OnRVCompleted", &CurrencyRVButton::OnRVCompleted);
}

void CurrencyRVButton::OnEnable() {
    std::shared_ptr<IndividualTimer> found;
    if (WorldMetaController* registry = WorldMetaController::Instance()) {
        if (registry->TryGetTimer(timerID, found)) {
            timer = found;
        }
    }
    // The timer has to be assigned before this call, because ShowCooldown(true) subscribes to it.
    // An unknown timerID and an elapsed timer both give false, so the video parts are shown.
    ShowCooldown(timer != nullptr && !timer->HasTimeElapsed());
    if (engine::Text* label = payoutValueText.Get()) {
        label->SetText("+" + MoneyConverter::ReturnIdleMoneyString(GetValue(), 0, "", true));
    }
}

void CurrencyRVButton::ShowCooldown(bool on) {
    if (timerParent) {
        timerParent->SetActive(on);
    }
    for (const engine::Ref<engine::GameObject>& part : rvParents) {
        if (part) {
            part->SetActive(!on);
        }
    }
    // The handler stays on the timer after a cooldown ends, so isAttached keeps the next
    // ShowCooldown(true) from adding a second one.
    if (on && !isAttached && timer != nullptr) {
        isAttached = true;
        elapsedHandle = timer->OnTimerElapsed.Add(this, [this](IndividualTimer*) { ShowCooldown(false); });
    }
}

void CurrencyRVButton::Update() {
    if (timer == nullptr) {
        return;
    }
    std::string shown = timer->GetDisplayStringSimple();
    // The label is written only when the string differs from the last one, not on each frame.
    if (shown != lastDisplayString) {
        lastDisplayString = std::move(shown);
        if (engine::Text* label = timerText.Get()) {
            label->SetText(lastDisplayString);
        }
    }
}

void CurrencyRVButton::OnDisable() {
    // Detach needs the timer to remove the handler, so it must run before the pointer is cleared;
    // the other order would leave a handler with this object on a timer the registry may still
    // hold.
    Detach();
    timer = nullptr;
}

void CurrencyRVButton::Detach() {
    if (isAttached && timer != nullptr) {
        timer->OnTimerElapsed.Remove(elapsedHandle);
    }
    isAttached = false;
    elapsedHandle = 0;
}

void CurrencyRVButton::OnButtonPressed() {
    // No timer means that no cooldown was found, so it counts as ready.
    if ((timer == nullptr || timer->HasTimeElapsed()) && adButton) {
        adButton->OnButtonClicked();
    }
}

void CurrencyRVButton::OnRVCompleted() {
    UICanvasManager* screens = UICanvasManager::Instance();
    CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr;
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::Vector2 from = rect != nullptr ? rect->ScreenPosition() : CurrencyCanvas::ScreenCenter();
    if (bar != nullptr) {
        bar->BurstScriptableCurrency(currency.Get(), GetValue(), from, kPayoutId);
    } else if (currency) {
        // Without a bar the reward is still paid.
        currency->IncrementValue(GetValue(), kPayoutId, true);
    }
    if (timer != nullptr) {
        timer->StartTimer(kCooldownSeconds);
    } else {
        // A first video has no timer yet. The new one is shared with the registry, so a later
        // OnEnable can find it under the same timerID.
        timer = std::make_shared<IndividualTimer>(timerID, IndividualTimer::TimerType::Other);
        timer->StartTimer(kCooldownSeconds);
        if (WorldMetaController* registry = WorldMetaController::Instance()) {
            registry->AddTimer(timer);
        }
    }
    // This comes last because only now is the timer certain to exist, which ShowCooldown needs to
    // subscribe.
    ShowCooldown(true);
}

float CurrencyRVButton::GetValue() const {
    if (payoutType == CurrencyPayoutType::Percent) {
        GameManager* game = GameManager::Instance();
        // A level value of 2000 pays 2000 * 0.1 = 200; without a game manager the amount is 0.
        return game != nullptr ? game->GetLevelValue(-1) * kLevelValueShare : 0.0f;
    }
    return static_cast<float>(numberCurrency);
}

} // namespace game
