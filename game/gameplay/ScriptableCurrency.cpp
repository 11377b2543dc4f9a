/*
 * Keeps an amount in memory and writes it to the preferences store with a delay. Credits and
 * debits enter through IncrementValue and end in SetValue, which caps the amount, raises
 * ValueChanged and starts a countdown; Update runs it down and calls Save. Initialize has to come
 * before the first change, or counting starts from 0 and the next save overwrites the stored
 * amount.
 */
#include "game/gameplay/ScriptableCurrency.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameAnalyticsEventManager.h"

namespace game {

namespace {

bool IsActive(const engine::Ref<ScriptablePowerup>& powerup) {
    return powerup && powerup->Active;
}

} // namespace

void ScriptableCurrency::Declare(engine::Declaration<ScriptableCurrency>& d) {
    d.Field("SaveString", &ScriptableCurrency::SaveString);
    d.Field("DisplayName", &ScriptableCurrency::DisplayName);
    d.Field("TextMeshSpriteAsset", &ScriptableCurrency::TextMeshSpriteAsset);
    d.Field("SpritePlain", &ScriptableCurrency::SpritePlain);
    d.Field("SpriteWhiteOutline", &ScriptableCurrency::SpriteWhiteOutline);
    d.Field("SpriteBlackOutline", &ScriptableCurrency::SpriteBlackOutline);
    d.Field("CurrencyMultiplierPowerup", &ScriptableCurrency::CurrencyMultiplierPowerup);
    d.Field("CurrencyMultiplierDoublePowerup", &ScriptableCurrency::CurrencyMultiplierDoublePowerup);
}

void ScriptableCurrency::Initialize() {
    value = engine::Prefs::GetFloat(SaveString, 0.0f);
}

float ScriptableCurrency::GetCurrentMultiplier() const {
    // The powerups add up instead of multiplying each other: the first alone gives 2, the second
    // alone 1 + 2 = 3, both 2 + 2 = 4.
    float multiplier = IsActive(CurrencyMultiplierPowerup) ? 2.0f : 1.0f;
    if (IsActive(CurrencyMultiplierDoublePowerup)) {
        multiplier += 2.0f;
    }
    return multiplier;
}

float ScriptableCurrency::IncrementValue(float amount, const std::optional<std::string>& itemID,
                                         bool fireEvent) {
    // Payments are never multiplied.
    if (amount > 0.0f) {
        amount *= GetCurrentMultiplier();
    }
    if (fireEvent) {
        // Reports the multiplied amount, before SetValue applies its cap.
        FireResourceEvent(amount, itemID.value_or(""));
    }
    SetValue(value + amount);
    return amount;
}

float ScriptableCurrency::IncrementValue(float amount) {
    SetValue(value + amount);
    return amount;
}

void ScriptableCurrency::SetValue(float newValue) {
    // A broken amount would spoil the stored value for good: nothing brings a value back from NaN or
    // from minus infinity (plus infinity is capped below).
    if (std::isnan(newValue)) {
        engine::Log::Error("Currency '" + Name() + "' was given an amount that is not a number; ignored");
        return;
    }
    if (std::isinf(newValue) && newValue < 0.0f) {
        engine::Log::Error("Currency '" + Name() + "' was given an amount of minus infinity; ignored");
        return;
    }
    valueChanged = true;
    // Each accepted change restarts the full delay, so quick changes share one write: changes at 0
    // s and 0.3 s are stored at about 0.8 s.
    saveCountdown = kSaveDelay;
    value = std::min(newValue, kMaxValue);
    // Listeners get 12 for a value of 12.7, while the fraction stays in value and counts towards
    // later changes.
    ValueChanged.Invoke(std::floor(value));
}

void ScriptableCurrency::FireEmptyEvent() {
    ValueChanged.Invoke(std::floor(value));
}

void ScriptableCurrency::FireResourceEvent(float amount, const std::string& itemID) {
    GameAnalyticsEventManager::ResourceEvent(DisplayName, amount, itemID);
}

void ScriptableCurrency::Update() {
    // The countdown stays at or below zero after a write, so an idle currency leaves here until
    // SetValue starts it again.
    if (saveCountdown <= 0.0f) {
        return;
    }
    saveCountdown -= engine::Time::DeltaTime();
    if (saveCountdown <= 0.0f) {
        if (valueChanged) {
            Save();
        }
        valueChanged = false;
    }
}

void ScriptableCurrency::Save() {
    engine::Prefs::SetFloat(SaveString, value);
}

} // namespace game
