/*
 * Keeps the vehicle roster and answers from it which vehicle is current, which part to place next
 * and when a vehicle's first part is due. Awake subscribes to each vehicle's part count and
 * OnDestroy unsubscribes; the first count above zero unlocks the garage. The current vehicle is
 * stored as a roster index, so reordering the roster changes what a stored value means. Handing
 * out parts keeps its progress in this instance only, on top of the counts the vehicles report.
 */
#include "game/control/VehicleUnlockManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

namespace {

/// The starting vehicle and the one the garage's vehicle tutorial shows.
constexpr std::size_t kMinimumRoster = 2;

} // namespace

void VehicleUnlockManager::Declare(engine::Declaration<VehicleUnlockManager>& d) {
    d.Field("allVehicles", &VehicleUnlockManager::allVehicles);
}

void VehicleUnlockManager::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    if (allVehicles.size() < kMinimumRoster) {
        engine::Log::Error("The vehicle roster of " + GetGameObject().Name() + " has " +
                           std::to_string(allVehicles.size()) +
                           " vehicles: the garage needs a starting vehicle and a second one to unlock");
    }
    for (const engine::Ref<ScriptableVehicle>& entry : allVehicles) {
        ScriptableVehicle* vehicle = entry.Get();
        if (vehicle == nullptr) {
            continue;
        }
        // Counts are re-read from the store in every scene.
        vehicle->ClearCurrentLevel();
        vehicleHandles.push_back(vehicle->OnUnlockNumberChanged.Add(
            this, [this](ScriptableVehicle*, int number) { UnlockNumberChanged(number); }));
        // Covers parts already owned when the scene starts; later gains arrive through the handler
        // added above.
        if (!isGarageUnlocked && vehicle->GetNumUnlocked() > 0) {
            UnlockGarage();
        }
    }
}

void VehicleUnlockManager::OnDestroy() {
    std::size_t next = 0;
    for (const engine::Ref<ScriptableVehicle>& entry : allVehicles) {
        // Awake stored handles for non-null entries only, so next advances on those alone. The
        // pairing relies on the roster keeping its order and its live entries since then. A
        // duplicate whose Awake stopped early has no handles and removes nothing.
        if (ScriptableVehicle* vehicle = entry.Get(); vehicle != nullptr && next < vehicleHandles.size()) {
            vehicle->OnUnlockNumberChanged.Remove(vehicleHandles[next++]);
        }
    }
    vehicleHandles.clear();
}

void VehicleUnlockManager::UnlockNumberChanged(int number) {
    if (number > 0 && !isGarageUnlocked) {
        UnlockGarage();
    }
}

void VehicleUnlockManager::UnlockGarage() {
    // Set before the event so that a count change caused by a listener cannot raise OnUnlocked a
    // second time.
    isGarageUnlocked = true;
    OnUnlocked.Invoke();
}

ScriptableVehicle* VehicleUnlockManager::GetCurrentVehicle() const {
    if (allVehicles.empty()) {
        engine::Log::Error("The vehicle roster is empty: there is no current vehicle");
        return nullptr;
    }
    const int last = static_cast<int>(allVehicles.size()) - 1;
    // With three vehicles a stored 7 gives index 2 and a stored -1 gives 0. The empty roster has
    // to be handled first, because last would be -1 and the clamp range would be reversed.
    const int index = std::clamp(engine::Prefs::GetInt(ControlKeys::VehicleOn, 0), 0, last);
    return allVehicles[static_cast<std::size_t>(index)].Get();
}

void VehicleUnlockManager::SetCurrentVehicle(ScriptableVehicle* vehicle) {
    for (std::size_t i = 0; i < allVehicles.size(); ++i) {
        // The null test keeps a null argument from matching an empty roster entry.
        if (vehicle != nullptr && allVehicles[i].Get() == vehicle) {
            engine::Prefs::SetInt(ControlKeys::VehicleOn, static_cast<int>(i));
            OnVehicleChanged.Invoke(vehicle);
        }
    }
}

bool VehicleUnlockManager::TryGetNextVehicle(ScriptableVehicle*& vehicle, ScriptableVehiclePart*& part) {
    vehicle = nullptr;
    part = nullptr;
    for (const engine::Ref<ScriptableVehicle>& entry : allVehicles) {
        ScriptableVehicle* candidate = entry.Get();
        if (candidate == nullptr || candidate->IsUnlocked() ||
            std::find(placedInFull.begin(), placedInFull.end(), candidate) != placedInFull.end()) {
            continue;
        }
        // vehicleOnLocal counts the parts handed out for lastVehicle only, so another candidate
        // starts again from its owned count.
        if (candidate != lastVehicle.Get()) {
            vehicleOnLocal = 0;
        }
        // Owned parts plus those handed out here give the next index into AllParts. With 2 of 5
        // owned and that count unchanged, three calls return parts 2, 3 and 4; the fourth computes
        // 5, marks the vehicle as placed in full and tries the next one within the same call.
        const int next = candidate->GetNumUnlocked() + vehicleOnLocal;
        if (next >= candidate->MaxLevel()) {
            placedInFull.push_back(candidate);
            continue;
        }
        vehicle = candidate;
        part = candidate->AllParts[static_cast<std::size_t>(next)].Get();
        lastVehicle = candidate;
        vehicleOnLocal += 1;
        return true;
    }
    return false;
}

std::vector<engine::Ref<ScriptableUpgrade>> VehicleUnlockManager::GetAllUpgrades(bool unlockedOnly) const {
    std::vector<engine::Ref<ScriptableUpgrade>> upgrades;
    for (const engine::Ref<ScriptableVehicle>& entry : allVehicles) {
        ScriptableVehicle* vehicle = entry.Get();
        if (vehicle == nullptr || (unlockedOnly && !vehicle->IsUnlocked())) {
            continue;
        }
        upgrades.insert(upgrades.end(), vehicle->VehicleUpgrades.begin(), vehicle->VehicleUpgrades.end());
    }
    return upgrades;
}

int VehicleUnlockManager::GetDayOnForFirstUnlockOfCarPart(ScriptableVehicle* vehicle) const {
    if (vehicle == nullptr || vehicle->GetNumUnlocked() > 0 || vehicle->IsUnlocked()) {
        return -1;
    }
    int need = 0;
    for (const engine::Ref<ScriptableVehicle>& entry : allVehicles) {
        ScriptableVehicle* other = entry.Get();
        if (other == nullptr || other->IsUnlocked()) {
            continue;
        }
        if (other == vehicle) {
            // Vehicles ahead in the roster must be filled first, and this vehicle needs just one
            // part. If the only locked one ahead has 1 of 4 parts, need is 3 + 1 = 4.
            need += 1;
            break;
        }
        need += other->MaxLevel() - other->GetNumUnlocked();
    }
    int level = GameManager::LevelOnCurrent();
    // Walks forward from the current level, spending each level's parts against need. With need 4,
    // level 5, two parts per level and LevelAfter stepping by one, need falls to 2 and then 0
    // while level reaches 7, and the result is 8. A level without parts before the table's end is
    // simply passed.
    while (need > 0) {
        const int parts = ObjectiveManager::GetVehiclePartsForLevelNumber(level).y;
        // Past the table every level hands out the last row's parts; none would never get there.
        if (parts <= 0 && level >= ObjectiveManager::LastVehiclePartLevel()) {
            engine::Log::Error("No level after " + std::to_string(level) + " hands out vehicle parts: '" +
                               vehicle->VehicleString + "' never gets its first part");
            return -1;
        }
        need -= parts;
        level = GameManager::LevelAfter(level);
    }
    return level + 1;
}

} // namespace game
