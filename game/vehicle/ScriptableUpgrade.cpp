/*
 * Keeps the level of one purchasable upgrade, with its costs, star thresholds and sub-levels. The
 * level lives in the preferences under UpgradeString and is cached in currentLevel, where a
 * negative value means not loaded yet; the other methods read it through GetUpgradeLevel.
 * TryIncrementUpgradeLevel and ClearLevel change it, and both update store and cache before they
 * tell listeners.
 */
#include "game/vehicle/ScriptableUpgrade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameAnalyticsEventManager.h"

namespace game {

void ScriptableUpgrade::Declare(engine::Declaration<ScriptableUpgrade>& d) {
    d.Field("AssociatedCurrency", &ScriptableUpgrade::AssociatedCurrency);
    d.Field("UpgradeCost", &ScriptableUpgrade::UpgradeCost);
    d.Field("StarsOnValue", &ScriptableUpgrade::StarsOnValue);
    d.Field("UpgradeString", &ScriptableUpgrade::UpgradeString);
    d.Field("MaxLevel", &ScriptableUpgrade::MaxLevel);
    d.Field("UpgradeUIPrefab", &ScriptableUpgrade::UpgradeUIPrefab);
    d.Field("UpgradeAnimationString", &ScriptableUpgrade::UpgradeAnimationString);
}

// Logs content mistakes once per object and changes nothing.
void ScriptableUpgrade::CheckContent() {
    if (contentChecked) {
        return;
    }
    contentChecked = true;
    if (UpgradeCost.empty()) {
        engine::Log::Error("Upgrade '" + UpgradeString + "' (" + Path() +
                           ") has no costs: every level is free");
    }
    if (MaxLevel <= 0) {
        engine::Log::Error("Upgrade '" + UpgradeString + "' (" + Path() +
                           ") has a maximum level of 0: it cannot be bought");
    }
}

int ScriptableUpgrade::GetUpgradeLevel() {
    if (currentLevel < 0) {
        CheckContent();
        currentLevel = engine::Prefs::GetInt(UpgradeString, 0);
    }
    return currentLevel;
}

// A level counts towards this limit only if it has a cost of its own: MaxLevel 10 with 8 costs
// gives 8.
int ScriptableUpgrade::ClampedMaxLevel() const {
    return std::min(MaxLevel, static_cast<int>(UpgradeCost.size()));
}

// The cost at index n pays for the step from level n to n + 1. With costs 10, 20, 30, level 5 is
// clamped to index 2 and costs 30; an override list of two entries does not reach that index, so
// the base cost stands.
float ScriptableUpgrade::GetCostForLevel(int level) const {
    if (UpgradeCost.empty()) {
        return 0.0f;
    }
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(UpgradeCost.size()) - 1));
    if (OverrideUpgradeCost && OverrideUpgradeCost->size() > index) {
        return (*OverrideUpgradeCost)[index];
    }
    return UpgradeCost[index];
}

float ScriptableUpgrade::GetCurrentCost() {
    return GetCostForLevel(GetUpgradeLevel());
}

bool ScriptableUpgrade::CanPurchaseUpgrade() {
    const int level = GetUpgradeLevel();
    const ScriptableCurrency* currency = AssociatedCurrency.Get();
    return level < MaxLevel && currency != nullptr && GetCostForLevel(level) <= currency->Value();
}

bool ScriptableUpgrade::IsMaxLevel() {
    return GetUpgradeLevel() >= ClampedMaxLevel();
}

// Every refusal comes before the charge, so a failed call takes no money and leaves the level
// alone. Without doChargeUser the step is free, but MaxLevel still holds.
bool ScriptableUpgrade::TryIncrementUpgradeLevel(bool doChargeUser) {
    int level = GetUpgradeLevel();
    const float cost = GetCostForLevel(level);
    if (level >= MaxLevel) {
        return false;
    }
    if (doChargeUser) {
        ScriptableCurrency* currency = AssociatedCurrency.Get();
        if (currency == nullptr) {
            engine::Log::Error("Upgrade '" + UpgradeString + "' has no currency to be paid in");
            return false;
        }
        if (currency->Value() < cost) {
            return false;
        }
        currency->IncrementValue(-cost, UpgradeString, true);
    }
    level += 1;
    GameAnalyticsEventManager::DesignEvent(UpgradeString + ":" + std::to_string(level));
    engine::Prefs::SetInt(UpgradeString, level);
    currentLevel = level;
    // Comes last, so a listener that asks for the level gets the new one.
    OnLevelChanged.Invoke(this, level);
    return true;
}

void ScriptableUpgrade::ClearLevel() {
    // Makes the next GetUpgradeLevel read the preferences again, which gives 0 once the key is
    // gone.
    currentLevel = -1;
    engine::Prefs::DeleteKey(UpgradeString);
    engine::Prefs::Save();
    OnLevelChanged.Invoke(this, 0);
}

int ScriptableUpgrade::GetSubLevelOn() {
    return GetUpgradeLevel() / SubLevelSteps;
}

// If SubLevelSteps were 5, level 12 would give base 10, current 2 and maximum 15, or the clamped
// maximum if that is lower. The current number counts from the base, the maximum from 0.
void ScriptableUpgrade::GetNumberDetailsForCurrentSubLevel(int& baseNumber, int& currentNumber,
                                                           int& maxNumber) {
    baseNumber = SubLevelSteps * GetSubLevelOn();
    maxNumber = std::min(ClampedMaxLevel(), baseNumber + SubLevelSteps);
    currentNumber = GetUpgradeLevel() - baseNumber;
}

// Returns the index of the last threshold reached, or -1 for none: with 5, 10, 20 and level 12 it
// is 1. The thresholds are expected in ascending order.
int ScriptableUpgrade::GetStarValueOn() {
    const int capped = std::min(GetUpgradeLevel(), ClampedMaxLevel());
    int star = -1;
    for (std::size_t i = 0; i < StarsOnValue.size(); ++i) {
        if (StarsOnValue[i] <= capped) {
            star = static_cast<int>(i);
        }
    }
    return star;
}

bool ScriptableUpgrade::TryGetNextStarLevel(int& level) {
    for (int candidate = GetUpgradeLevel(); candidate < ClampedMaxLevel(); ++candidate) {
        if (std::find(StarsOnValue.begin(), StarsOnValue.end(), candidate) != StarsOnValue.end()) {
            level = candidate;
            return true;
        }
    }
    level = -1;
    return false;
}

// Only simulates the purchases; neither currency nor level changes. With costs 10, 20, 30, level 0
// and 35 to spend, it pays 10 and 20 and returns level 2 with 5 remaining.
int ScriptableUpgrade::GetAdjustedLevelIfSpentAllCurrency(float& numCurrencyRemaining) {
    int level = GetUpgradeLevel();
    const ScriptableCurrency* currency = AssociatedCurrency.Get();
    float remaining = currency != nullptr ? currency->Value() : 0.0f;
    numCurrencyRemaining = remaining;
    // The bound is tested after the payment, so a level at or past the end still takes one last cost.
    while (remaining >= GetCostForLevel(level)) {
        remaining -= GetCostForLevel(level);
        numCurrencyRemaining = remaining;
        level += 1;
        // Also ends the loop when costs are 0, where the payment test alone would never fail.
        if (level >= ClampedMaxLevel()) {
            break;
        }
    }
    return std::min(level, ClampedMaxLevel());
}

} // namespace game
