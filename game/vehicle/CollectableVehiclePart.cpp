/*
 * Puts a vehicle part on the ground that raises its vehicle's upgrade level when collected.
 * Initialize supplies the vehicle and the displayed model, so it has to come before collection.
 * The part then ends in one of two ways: CollectThis writes the progress and tells the listeners,
 * while OnLoadRemoveItem removes it without reward.
 */
#include "game/vehicle/CollectableVehiclePart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/ControlKeys.h"
#include "game/control/IGameScreens.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

void CollectableVehiclePart::Declare(engine::Declaration<CollectableVehiclePart>& d) {
    d.Field("spawnTransform", &CollectableVehiclePart::spawnTransform);
}

void CollectableVehiclePart::Awake() {
    engine::Vector3 position = GetTransform().Position();
    position.y = 0.0f;
    GetTransform().SetPosition(position);
}

ScriptableVehicle* CollectableVehiclePart::Vehicle() const {
    return thisVehicle.Get();
}

// The vehicle is kept even when there is no model to show, so such a part can still be collected
// with its upgrade.
void CollectableVehiclePart::Initialize(ScriptableVehicle* vehicle, ScriptableVehiclePart* part) {
    thisVehicle = vehicle;
    const engine::Template* model = part != nullptr ? part->WorldSpaceDisplay.Get() : nullptr;
    if (model == nullptr) {
        return;
    }
    engine::Transform* parent = spawnTransform.Get() != nullptr ? spawnTransform.Get() : &GetTransform();
    if (engine::GameObject* shown = engine::Instantiate(*model, parent)) {
        shown->GetTransform().SetLocalPosition(engine::Vector3());
        shown->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
}

void CollectableVehiclePart::CollectThis() {
    if (IsClaimed) {
        return;
    }
    // The part and the level's count are written before the claim, whose instant save flushes them
    // together: a crash can no longer keep the claim and lose the part.
    if (ScriptableVehicle* vehicle = thisVehicle.Get()) {
        vehicle->TryIncrementUpgradeLevel();
    } else {
        engine::Log::Error("Vehicle part '" + Name() + "' was collected without a vehicle");
    }
    // A missing key counts as 0, so the first part stores 1. This runs even when the vehicle is
    // missing.
    engine::Prefs::SetInt(ControlKeys::NumVehicleTakenOnLevel,
                          engine::Prefs::GetInt(ControlKeys::NumVehicleTakenOnLevel, 0) + 1);
    OnClaimed.Invoke(this);
    engine::Prefs::Save();
    OnVehiclePartCollected.Invoke(this);
    if (IGameScreens* screens = IGameScreens::Current(); screens != nullptr && thisVehicle.Get() != nullptr) {
        screens->ShowVehicleUnlock(*thisVehicle.Get());
    }
    IsClaimed = true;
    engine::Object::Destroy(&GetGameObject());
}

// Leaves the upgrade level, the count and OnClaimed untouched. IsClaimed is set before the event
// here, so a listener calling CollectThis gets an immediate return.
void CollectableVehiclePart::OnLoadRemoveItem() {
    IsClaimed = true;
    OnVehiclePartCollected.Invoke(this);
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
