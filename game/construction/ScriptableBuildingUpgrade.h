#pragma once

#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/UnlockFlag.h"

namespace game {

class BuildingUpgradeController;
class ConstructionTileLocation;

/// An upgrade a finished building offers for gems, shared by every building that lists it; bought per
/// tile ("Unlocked_" + tile number + ID). It adds a share of the blueprint's income to the rent.
class ScriptableBuildingUpgrade : public engine::ScriptableObject {
public:
    /// Raised by UnlockThis with the building it was bought for.
    engine::Event<ScriptableBuildingUpgrade*, BuildingUpgradeController*> OnUnlocked;
    /// Shown name and picture.
    std::string DisplayName;
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    /// Key suffix of the bought flag; analytics item id of the payment.
    std::string ID;
    /// Share of the blueprint's income per hour it adds, and the weight of its price.
    float AdditionalMultiplier = 0.1f;

    /// Bought on the tile.
    bool IsUnlocked(const ConstructionTileLocation& tile) const;
    /// Bought on the building's tile; false while the building is not built.
    bool IsUnlocked(const BuildingUpgradeController& controller) const;
    /// Stores it bought on the building's tile and raises OnUnlocked.
    void UnlockThis(BuildingUpgradeController& controller);
    /// Stores it unbought on the building's tile.
    void LockThis(BuildingUpgradeController& controller);
    /// Gems for a building of that income per hour: always even.
    float GetCost(float idleIncomeValue) const;
    /// Gems for the building; -1 while it has no tile.
    float GetCost(const BuildingUpgradeController& controller) const;
    /// Pays and stores the upgrade for the building; false when it has no tile or the gems are short.
    bool TryBuyThis(BuildingUpgradeController& controller);

    static void Declare(engine::Declaration<ScriptableBuildingUpgrade>& d) {
        d.Field("DisplayName", &ScriptableBuildingUpgrade::DisplayName);
        d.Field("DisplaySprite", &ScriptableBuildingUpgrade::DisplaySprite);
        DeclareUnlockId(d, "ID", &ScriptableBuildingUpgrade::ID);
        d.Field("AdditionalMultiplier", &ScriptableBuildingUpgrade::AdditionalMultiplier);
    }

private:
    std::string KeyFor(const ConstructionTileLocation& tile) const;
};

} // namespace game
