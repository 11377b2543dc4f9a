#pragma once

#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/UnlockFlag.h"

namespace game {

class IndividualTimer;

/// The data asset of one building blueprint: identity, type, price, build and cooldown times, income,
/// population and its two templates (the construction site and the finished building). Its unlock flag
/// and build count live in the key-value store and are cached on the asset for the whole process; its
/// cooldown is a registered timer tagged with its id. Compared by identity.
class ScriptableBlueprint : public engine::ScriptableObject {
public:
    enum class BlueprintType { Residential = 0, Commercial = 1, Gold = 2 };

    /// Raised by UnlockThis.
    engine::Event<ScriptableBlueprint*> OnUnlocked;
    /// Text id: suffix of the stored flag and count, tag of the cooldown timer, id in the tile records.
    std::string BuildingID;
    /// -1: unlocked only by collecting; else also unlocked once the current level is past it.
    int ForceUnlockLevel = -1;
    /// The finished building.
    engine::Ref<engine::Template> BuildingPrefab;
    /// Shown name; also the analytics item id of its gem payment.
    std::string BuildingName;
    /// The tiles it may be built on.
    BlueprintType ThisBlueprintType = BlueprintType::Residential;
    /// Cash per hour of the rented building; also sets its renting time.
    float IdleIncomeValue = 0.0f;
    /// Build time in seconds before the power plant's reduction.
    int BuildTimer = 0;
    /// Gems one build costs.
    int NewBlueprintCost = 0;
    /// Seconds after a build before it can be built again, before the power plant's reduction.
    int CooldownTimer = 0;
    /// Citizens the building adds once it is rented.
    int PopulationAddition = 0;
    /// Stars shown on its screens.
    int NumberStars = 0;
    /// Card picture and large picture.
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    std::shared_ptr<const engine::Sprite> DisplaySpriteHighQuality;
    /// The construction site.
    engine::Ref<engine::Template> ConstructionObject;
    /// Local scale and position of the building while it rises on the site.
    engine::Vector3 BuildingScale = engine::Vector3::One();
    engine::Vector3 BuildingOffset;

    /// The stored flag, read once; forced true once the current level is past ForceUnlockLevel.
    bool IsBlueprintUnlocked();
    /// Stores the flag, caches it and raises OnUnlocked.
    void UnlockThis();
    /// Stores the flag as locked and forgets the cache.
    void LockThis();
    /// How many builds were started, read once.
    int GetNumberUnlocked();
    /// One more build started (stored).
    void IncrementNumber();
    /// The running cooldown; one that has run out is removed from the registry by this query.
    bool TryGetCooldownTimer(std::shared_ptr<IndividualTimer>& timer) const;
    /// Starts and registers a new cooldown, shortened by the power plant's cooldown level.
    std::shared_ptr<IndividualTimer> StartCooldownTimer() const;
    /// Reads a pasted design-table row: income, build time, price, cooldown, population and stars,
    /// tab-separated.
    void ImportValues(const std::string& values);

    static void Declare(engine::Declaration<ScriptableBlueprint>& d) {
        DeclareUnlockId(d, "BuildingID", &ScriptableBlueprint::BuildingID);
        d.Field("ForceUnlockLevel", &ScriptableBlueprint::ForceUnlockLevel);
        d.Field("BuildingPrefab", &ScriptableBlueprint::BuildingPrefab);
        d.Field("BuildingName", &ScriptableBlueprint::BuildingName);
        d.Field("ThisBlueprintType", &ScriptableBlueprint::ThisBlueprintType);
        d.Field("IdleIncomeValue", &ScriptableBlueprint::IdleIncomeValue);
        d.Field("BuildTimer", &ScriptableBlueprint::BuildTimer);
        d.Field("NewBlueprintCost", &ScriptableBlueprint::NewBlueprintCost);
        d.Field("CooldownTimer", &ScriptableBlueprint::CooldownTimer);
        d.Field("PopulationAddition", &ScriptableBlueprint::PopulationAddition);
        d.Field("NumberStars", &ScriptableBlueprint::NumberStars);
        d.Field("DisplaySprite", &ScriptableBlueprint::DisplaySprite);
        d.Field("DisplaySpriteHighQuality", &ScriptableBlueprint::DisplaySpriteHighQuality);
        d.Field("ConstructionObject", &ScriptableBlueprint::ConstructionObject);
        d.Field("BuildingScale", &ScriptableBlueprint::BuildingScale);
        d.Field("BuildingOffset", &ScriptableBlueprint::BuildingOffset);
    }

private:
    // -1: not read yet.
    int unlocked = -1;
    int numberUnlocked = -1;
};

} // namespace game
