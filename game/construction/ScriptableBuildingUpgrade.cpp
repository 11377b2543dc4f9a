/*
 * Prices, sells and remembers an upgrade separately for each tile. The owned flag sits in Prefs
 * under a key made from the tile's index and the upgrade's ID, so one upgrade object can serve
 * many buildings without holding state for them. A purchase runs from the blueprint's income
 * through GetCost to the gem balance, then to UnlockThis, which writes the flag before it raises
 * OnUnlocked.
 */
#include "game/construction/ScriptableBuildingUpgrade.h"

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "game/construction/BuildingUpgradeController.h"
#include "game/construction/ConstructionKeys.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/control/CurrencyManager.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

namespace {

// Two gems per 5000 of income per hour at a multiplier of 1, in steps of two.
constexpr float kIncomePerStep = 2500.0f;
constexpr float kHalf = 0.5f;
constexpr float kGemStep = 2.0f;
constexpr float kNoPrice = -1.0f;

ConstructionTileLocation* TileOf(const BuildingUpgradeController& controller) {
    ConstructionBuildingController* building = controller.BuildingController();
    return building != nullptr ? building->CurrentTile() : nullptr;
}

} // namespace

std::string ScriptableBuildingUpgrade::KeyFor(const ConstructionTileLocation& tile) const {
    return ConstructionKeys::BlueprintUnlockedPrefix + std::to_string(tile.TileIndex) + ID;
}

bool ScriptableBuildingUpgrade::IsUnlocked(const ConstructionTileLocation& tile) const {
    return engine::Prefs::GetInt(KeyFor(tile), 0) == 1;
}

// The stored flag counts only while the building is built; the flag itself is left untouched when
// it is not.
bool ScriptableBuildingUpgrade::IsUnlocked(const BuildingUpgradeController& controller) const {
    ConstructionBuildingController* building = controller.BuildingController();
    ConstructionTileLocation* tile = TileOf(controller);
    return building != nullptr && building->IsBuilt() && tile != nullptr && IsUnlocked(*tile);
}

void ScriptableBuildingUpgrade::UnlockThis(BuildingUpgradeController& controller) {
    if (ConstructionTileLocation* tile = TileOf(controller)) {
        engine::Prefs::SetInt(KeyFor(*tile), 1);
    }
    OnUnlocked.Invoke(this, &controller);
}

void ScriptableBuildingUpgrade::LockThis(BuildingUpgradeController& controller) {
    if (ConstructionTileLocation* tile = TileOf(controller)) {
        engine::Prefs::SetInt(KeyFor(*tile), 0);
    }
}

// The halving before ceil and the doubling after it round the price up to an even number. Income
// 12000 at multiplier 1 gives 4.8, halved 2.4, rounded up 3, so 6 gems.
float ScriptableBuildingUpgrade::GetCost(float idleIncomeValue) const {
    return std::ceil(idleIncomeValue / kIncomePerStep * AdditionalMultiplier * kHalf) * kGemStep;
}

float ScriptableBuildingUpgrade::GetCost(const BuildingUpgradeController& controller) const {
    ConstructionTileLocation* tile = TileOf(controller);
    if (tile == nullptr || tile->Blueprint() == nullptr) {
        return kNoPrice;
    }
    return GetCost(tile->Blueprint()->IdleIncomeValue);
}

bool ScriptableBuildingUpgrade::TryBuyThis(BuildingUpgradeController& controller) {
    float price = GetCost(controller);
    CurrencyManager* currencies = CurrencyManager::Instance();
    ScriptableCurrency* gems = currencies != nullptr ? currencies->Gems.Get() : nullptr;
    // The no-price check must stay: -1 would pass the balance test, and paying it would add a gem.
    if (price == kNoPrice || gems == nullptr || price > gems->Value()) {
        return false;
    }
    gems->IncrementValue(-price, ID, true);
    UnlockThis(controller);
    return true;
}

} // namespace game
