#pragma once

#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The data asset of one building blueprint: what the demolition levels and the construction meta read
/// of it. Compared by identity.
class ScriptableBlueprint : public engine::ScriptableObject {
public:
    enum class BlueprintType { Residential = 0, Commercial = 1, Gold = 2 };

    /// Raised by UnlockThis.
    engine::Event<ScriptableBlueprint*> OnUnlocked;
    /// Text id; the unlock flag is stored under "Unlocked_" + BuildingID.
    std::string BuildingID;
    /// Picture of the blueprint pickup.
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    /// Kind; Gold shows the gold look of the pickup.
    BlueprintType ThisBlueprintType = BlueprintType::Residential;
    /// -1: none; else the level on which the level objectives place this blueprint by force.
    int ForceUnlockLevel = -1;
    /// The finished building.
    engine::Ref<engine::Template> BuildingPrefab;
    /// Cash per hour of the rented building; also sets its renting time.
    float IdleIncomeValue = 0.0f;
    /// Build time in seconds before the power plant's reduction.
    int BuildTimer = 0;
    /// Citizens the building adds once it is rented.
    int PopulationAddition = 0;
    /// The construction site.
    engine::Ref<engine::Template> ConstructionObject;

    /// The stored flag, read once; forced true once the current level is past ForceUnlockLevel.
    bool IsBlueprintUnlocked();
    /// Stores the flag, caches it and raises OnUnlocked.
    void UnlockThis();

    static void Declare(engine::Declaration<ScriptableBlueprint>& d) {
        d.Field("BuildingID", &ScriptableBlueprint::BuildingID);
        d.Field("DisplaySprite", &ScriptableBlueprint::DisplaySprite);
        d.Field("ThisBlueprintType", &ScriptableBlueprint::ThisBlueprintType);
        d.Field("ForceUnlockLevel", &ScriptableBlueprint::ForceUnlockLevel);
        d.Field("BuildingPrefab", &ScriptableBlueprint::BuildingPrefab);
        d.Field("IdleIncomeValue", &ScriptableBlueprint::IdleIncomeValue);
        d.Field("BuildTimer", &ScriptableBlueprint::BuildTimer);
        d.Field("PopulationAddition", &ScriptableBlueprint::PopulationAddition);
        d.Field("ConstructionObject", &ScriptableBlueprint::ConstructionObject);
    }

private:
    // -1: not read yet.
    int unlocked = -1;
};

} // namespace game
