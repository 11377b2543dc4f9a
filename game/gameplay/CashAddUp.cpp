/*
 * Gathers a run of cash additions into one payout. Increment credits the currency, adds to the
 * running total and restarts a timer; Update counts the timer down and, when it runs out, bursts
 * and reports the total and sets it back to zero.
 */
#include "game/gameplay/CashAddUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/control/CurrencyManager.h"
#include "game/control/IGameScreens.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

namespace {

/// Analytics item of grinder payouts.
const char* const kGrinderItem = "Grinder";

} // namespace

ScriptableCurrency* CashCurrency() {
    CurrencyManager* manager = CurrencyManager::Instance();
    return manager != nullptr ? manager->Cash.Get() : nullptr;
}

void CashAddUp::Increment(float value) {
    // Keeps the total from falling: at 12, adding 5 gives 17, while adding -5 leaves 12.
    currentValue = std::max(currentValue, currentValue + value);
    if (engine::Text* label = totalCashValue.Get()) {
        // Rounded down for display only: 12.9 shows as $12 and the fraction stays in the total.
        label->SetText("$" + std::to_string(static_cast<long long>(std::floor(currentValue))));
    }
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Add");
        animator->SetBool("Active", true);
    }
    // Restarted by each addition: two of them 0.4 s apart are reported together, about 0.9 s after
    // the first.
    currentTimer = kBurstDelay;
    if (ScriptableCurrency* cash = CashCurrency()) {
        cash->IncrementValue(value);
    }
}

engine::Vector2 CashAddUp::LabelScreenPosition() const {
    const engine::Transform& at = totalCashValue ? totalCashValue->GetTransform() : GetTransform();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 point = camera->WorldToScreenPoint(at.Position());
        return {point.x, point.y};
    }
    // Without a main camera the burst starts from the middle of the screen.
    return {static_cast<float>(engine::Screen::Width()) / 2.0f,
            static_cast<float>(engine::Screen::Height()) / 2.0f};
}

void CashAddUp::Update() {
    // A timer at or below zero means idle, so the payout below happens once per run of additions.
    if (currentTimer <= 0.0f) {
        return;
    }
    currentTimer -= engine::Time::DeltaTime();
    if (currentTimer > 0.0f || currentValue <= 0.0f) {
        return;
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->BurstCash(currentValue, LabelScreenPosition(), false, kGrinderItem);
    }
    if (ScriptableCurrency* cash = CashCurrency()) {
        cash->FireResourceEvent(currentValue, kGrinderItem);
    }
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("Active", false);
    }
    // Cleared last, since the burst and the report both read it.
    currentValue = 0.0f;
}

} // namespace game
