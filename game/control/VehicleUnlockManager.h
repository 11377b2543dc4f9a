#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ScriptableUpgrade;
class ScriptableVehicle;
class ScriptableVehiclePart;

/// The world scene's vehicle roster in unlock order: the current vehicle ("VehicleOn"), the next part
/// to place on a level, the garage unlock at the first part of any vehicle.
class VehicleUnlockManager : public engine::Singleton<VehicleUnlockManager> {
public:
    /// The current vehicle changed.
    engine::Event<ScriptableVehicle*> OnVehicleChanged;
    /// The garage became unlocked.
    engine::Event<> OnUnlocked;
    /// Scene data: the roster, in unlock order; index 0 is the starting vehicle.
    std::vector<engine::Ref<ScriptableVehicle>> allVehicles;

    /// The roster, in unlock order; index 0 is the starting vehicle.
    const std::vector<engine::Ref<ScriptableVehicle>>& AllVehicles() const { return allVehicles; }
    /// Some roster vehicle has at least one part.
    bool IsGarageUnlocked() const { return isGarageUnlocked; }
    /// The roster entry at the stored "VehicleOn", clamped into the roster; null for an empty roster.
    ScriptableVehicle* GetCurrentVehicle() const;
    /// Stores the vehicle's roster index as "VehicleOn" and raises OnVehicleChanged; a vehicle outside
    /// the roster changes nothing.
    void SetCurrentVehicle(ScriptableVehicle* vehicle);
    /// The next part to place: the first locked vehicle with parts not yet owned or handed out here.
    bool TryGetNextVehicle(ScriptableVehicle*& vehicle, ScriptableVehiclePart*& part);
    /// Every roster vehicle's own upgrades in roster order (of the unlocked ones only when asked).
    std::vector<engine::Ref<ScriptableUpgrade>> GetAllUpgrades(bool unlockedOnly) const;
    /// The day the vehicle's first part is expected; -1 when it has a part or is unlocked.
    int GetDayOnForFirstUnlockOfCarPart(ScriptableVehicle* vehicle) const;

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<VehicleUnlockManager>& d);

private:
    void UnlockNumberChanged(int number);
    void UnlockGarage();

    bool isGarageUnlocked = false;
    engine::Ref<ScriptableVehicle> lastVehicle;
    int vehicleOnLocal = 0;
    // Vehicles whose missing parts were all handed out in this scene: lastVehicle's count alone would
    // hand an earlier vehicle's parts out again once a later one got a part.
    std::vector<const ScriptableVehicle*> placedInFull;
    std::vector<engine::EventHandle> vehicleHandles;
};

} // namespace game
