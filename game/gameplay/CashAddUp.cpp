#include "game/gameplay/CashAddUp.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/control/CurrencyManager.h"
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
    currentValue = std::max(currentValue, currentValue + value);
    currentTimer = kBurstDelay;
    if (ScriptableCurrency* cash = CashCurrency()) {
        cash->IncrementValue(value);
    }
}

void CashAddUp::Update() {
    if (currentTimer <= 0.0f) {
        return;
    }
    currentTimer -= engine::Time::DeltaTime();
    if (currentTimer <= 0.0f && currentValue > 0.0f) {
        if (ScriptableCurrency* cash = CashCurrency()) {
            cash->FireResourceEvent(currentValue, kGrinderItem);
        }
        currentValue = 0.0f;
    }
}

} // namespace game
