#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

/// A purchasable level paid in one currency and kept in the key-value store: its price per level, its
/// bars of eight levels for the upgrade buttons and its star thresholds. Purchases stop at MaxLevel;
/// displays and star values stop at ClampedMaxLevel.
class ScriptableUpgrade : public engine::ScriptableObject {
public:
    /// Levels per bar of an upgrade button.
    static constexpr int SubLevelSteps = 8;

    /// Raised with the upgrade and its new level.
    engine::Event<ScriptableUpgrade*, int> OnLevelChanged;
    /// Currency the levels are paid in.
    engine::Ref<ScriptableCurrency> AssociatedCurrency;
    /// Entry i: the cost of buying the next level when at level i.
    std::vector<float> UpgradeCost;
    /// Ascending levels at which star 0, 1, 2 ... is reached.
    std::vector<int> StarsOnValue;
    /// Key of the level in the key-value store; also the payment's item id and the design event's name.
    std::string UpgradeString;
    /// The level beyond which buying stops.
    int MaxLevel = 0;
    /// The button the garage screen makes for this upgrade.
    engine::Ref<engine::Template> UpgradeUIPrefab;
    /// Trigger fired on the player's animation when a level is bought.
    std::string UpgradeAnimationString;
    /// Costs that replace the table's for the current level; absent by default.
    std::optional<std::vector<float>> OverrideUpgradeCost;

    /// The level: the stored int under UpgradeString (0 when missing), read once into a cache.
    int GetUpgradeLevel();
    /// min(MaxLevel, number of costs).
    int ClampedMaxLevel() const;
    /// The cost at that level clamped into the table; the override's entry where it has one.
    float GetCostForLevel(int level) const;
    /// The cost of the next level.
    float GetCurrentCost();
    /// Below MaxLevel and the currency covers the next level.
    bool CanPurchaseUpgrade();
    /// At or past ClampedMaxLevel.
    bool IsMaxLevel();
    /// Buys one level, paying for it when doChargeUser is set; false when refused (nothing changes).
    bool TryIncrementUpgradeLevel(bool doChargeUser);
    /// Forgets the level: cache unread, key deleted and saved at once, OnLevelChanged(self, 0).
    void ClearLevel();
    /// The bar the upgrade button shows: floor(level / 8).
    int GetSubLevelOn();
    /// The bar's first level, the level within it and its last level (at most ClampedMaxLevel).
    void GetNumberDetailsForCurrentSubLevel(int& baseNumber, int& currentNumber, int& maxNumber);
    /// The highest star whose threshold the level (at most ClampedMaxLevel) reaches; -1 for none.
    int GetStarValueOn();
    /// The first level from the current one up to ClampedMaxLevel that is a star threshold.
    bool TryGetNextStarLevel(int& level);
    /// The level reached by spending the whole balance, with what is left of it.
    int GetAdjustedLevelIfSpentAllCurrency(float& numCurrencyRemaining);

    static void Declare(engine::Declaration<ScriptableUpgrade>& d);

private:
    void CheckContent();

    // -1: not read yet.
    int currentLevel = -1;
    bool contentChecked = false;
};

} // namespace game
