#pragma once

#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableIAP.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/ScriptableVehiclePart.h"

namespace game {

/// A vehicle of the roster: its model, its parts (collected one pickup at a time; the count is stored
/// under VehicleString) or the offer that unlocks it instead, its own upgrades and its garage look.
class ScriptableVehicle : public engine::ScriptableObject {
public:
    /// Parts count reported when the vehicle's offer is granted.
    static constexpr int kOfferUnlockedNumber = 99;
    /// Parts count reported when the vehicle's offer is withdrawn.
    static constexpr int kOfferLockedNumber = -1;

    /// Raised with the new parts count, 0 on reset, 99 when the offer unlocks it, -1 when withdrawn.
    engine::Event<ScriptableVehicle*, int> OnUnlockNumberChanged;
    /// Key of the parts count; also the vehicle's name on the unlock screen and in the design event.
    std::string VehicleString;
    /// The model the player drives and the garage shows.
    engine::Ref<engine::Template> GameplayVehicle;
    /// The parts in collection order; as many as the vehicle needs.
    std::vector<engine::Ref<ScriptableVehiclePart>> AllParts;
    /// The model the unlock screen shows.
    engine::Ref<engine::Template> DisplayObject;
    /// The vehicle's own upgrades.
    std::vector<engine::Ref<ScriptableUpgrade>> VehicleUpgrades;
    /// Speed stat, 0..1.
    float SpeedValue01 = 0.5f;
    /// Carry stat, 0..1.
    float CarryValue01 = 0.5f;
    /// Power stat, 0..1; twice this is the player's damage with the vehicle.
    float PowerValue01 = 0.5f;
    /// Added to the speed stat on the garage bar only.
    float FauxSpeedValue01 = 0.0f;
    /// Added to the carry stat on the garage bar only.
    float FauxCarryValue01 = 0.0f;
    /// Added to the power stat on the garage bar only.
    float FauxPowerValue01 = 0.0f;
    /// Scale of the model in the garage.
    float DisplayScaleValue = 1.0f;
    /// Offset of the model from the garage's display point.
    engine::Vector3 SpawnOffset;
    /// Rotation of the model about the vertical axis in the garage, degrees.
    float SpawnRotationY = 0.0f;
    /// When set, this offer unlocks the vehicle and it never gets parts.
    engine::Ref<ScriptableIAP> AssociatedIAP;

    /// The parts count, read from the store on first use (and after ClearCurrentLevel).
    int GetNumUnlocked();
    /// The number of parts needed.
    int MaxLevel() const { return static_cast<int>(AllParts.size()); }
    /// The offer's unlock with an offer; else all parts collected (at once for a vehicle without parts).
    bool IsUnlocked();
    /// Adds one part; false for an offer vehicle or a complete one (nothing changes).
    bool TryIncrementUpgradeLevel();
    /// Forgets the cached count; the next read goes to the store.
    void ClearCurrentLevel() { numUnlocked = -1; }
    /// Forgets the count: cache unread, key deleted and saved at once, OnUnlockNumberChanged(self, 0).
    void ClearLevel();
    /// Follows the offer: reports 99 or -1; a granted offer equips the vehicle.
    void IAPStatusChanged(ScriptableIAP* offer, bool status);

    static void Declare(engine::Declaration<ScriptableVehicle>& d);

private:
    // -1: not read yet.
    int numUnlocked = -1;
    engine::Ref<ScriptableIAP> subscribedOffer;
    engine::EventHandle offerHandle = 0;
};

} // namespace game
