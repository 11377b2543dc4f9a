/*
 * Tracks how far a vehicle is unlocked, either by a parts count cached from the key-value store or
 * by an offer that replaces counting altogether. The first count read fills the cache and, for an
 * offer vehicle, also subscribes to the offer, so status changes reach IAPStatusChanged only after
 * that read. Part gains, resets and offer changes are all announced through OnUnlockNumberChanged.
 */
#include "game/vehicle/ScriptableVehicle.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/VehicleUnlockManager.h"

namespace game {

// The cached count, the offer subscription and the event are left out, so they stay runtime state
// and are not part of the declared data.
void ScriptableVehicle::Declare(engine::Declaration<ScriptableVehicle>& d) {
    d.Field("VehicleString", &ScriptableVehicle::VehicleString);
    d.Field("GameplayVehicle", &ScriptableVehicle::GameplayVehicle);
    d.Field("AllParts", &ScriptableVehicle::AllParts);
    d.Field("DisplayObject", &ScriptableVehicle::DisplayObject);
    d.Field("VehicleUpgrades", &ScriptableVehicle::VehicleUpgrades);
    d.Field("SpeedValue01", &ScriptableVehicle::SpeedValue01);
    d.Field("CarryValue01", &ScriptableVehicle::CarryValue01);
    d.Field("PowerValue01", &ScriptableVehicle::PowerValue01);
    d.Field("FauxSpeedValue01", &ScriptableVehicle::FauxSpeedValue01);
    d.Field("FauxCarryValue01", &ScriptableVehicle::FauxCarryValue01);
    d.Field("FauxPowerValue01", &ScriptableVehicle::FauxPowerValue01);
    d.Field("DisplayScaleValue", &ScriptableVehicle::DisplayScaleValue);
    d.Field("SpawnOffset", &ScriptableVehicle::SpawnOffset);
    d.Field("SpawnRotationY", &ScriptableVehicle::SpawnRotationY);
    d.Field("AssociatedIAP", &ScriptableVehicle::AssociatedIAP);
}

int ScriptableVehicle::GetNumUnlocked() {
    if (numUnlocked < 0) {
        numUnlocked = engine::Prefs::GetInt(VehicleString, 0);
        if (ScriptableIAP* offer = AssociatedIAP.Get()) {
            // Held once however often the cache is refilled.
            if (ScriptableIAP* previous = subscribedOffer.Get()) {
                previous->OnUnlockStatusChanged.Remove(offerHandle);
            }
            subscribedOffer = offer;
            offerHandle = offer->OnUnlockStatusChanged.Add(
                [this](ScriptableIAP* changed, bool status) { IAPStatusChanged(changed, status); });
            // An offer vehicle ignores whatever count is stored. Caching 0 also replaces the -1
            // marker, so later calls skip the subscription until a clear brings the marker back.
            numUnlocked = 0;
        }
    }
    return numUnlocked;
}

bool ScriptableVehicle::IsUnlocked() {
    if (const ScriptableIAP* offer = AssociatedIAP.Get()) {
        return offer->GetUnlockStatus();
    }
    return GetNumUnlocked() >= MaxLevel();
}

bool ScriptableVehicle::TryIncrementUpgradeLevel() {
    if (AssociatedIAP.Get() != nullptr) {
        return false;
    }
    int count = GetNumUnlocked();
    if (count >= MaxLevel()) {
        return false;
    }
    count += 1;
    GameAnalyticsEventManager::DesignEvent(VehicleString + ":" + std::to_string(count));
    // Store and cache are both updated before the event, so a listener that reads back sees the
    // new part. With three parts, going from 2 to 3 makes IsUnlocked true inside the handler, and
    // the next call is refused.
    engine::Prefs::SetInt(VehicleString, count);
    numUnlocked = count;
    OnUnlockNumberChanged.Invoke(this, count);
    return true;
}

void ScriptableVehicle::ClearLevel() {
    // Dropped before the event is raised, so a listener asking for the count reads the emptied
    // store and gets 0.
    numUnlocked = -1;
    engine::Prefs::DeleteKey(VehicleString);
    engine::Prefs::Save();
    OnUnlockNumberChanged.Invoke(this, 0);
}

void ScriptableVehicle::IAPStatusChanged(ScriptableIAP*, bool status) {
    // These numbers are signals to listeners only; the cached count is not changed by them.
    OnUnlockNumberChanged.Invoke(this, status ? kOfferUnlockedNumber : kOfferLockedNumber);
    if (!status) {
        return;
    }
    if (VehicleUnlockManager* roster = VehicleUnlockManager::Instance()) {
        roster->SetCurrentVehicle(this);
    } else {
        engine::Log::Warning("Vehicle '" + VehicleString + "' was unlocked with no roster to equip it");
    }
}

} // namespace game
