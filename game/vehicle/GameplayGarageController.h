#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ScriptableVehicle;

/// A garage building: behind the garage screen's vehicle tab it shows the selected vehicle with its own
/// camera, once the first vehicle part has unlocked it. The unlock animation opens the door once; from
/// then on ("ShowGarage") garages start open.
class GameplayGarageController : public engine::Behaviour {
public:
    /// 1 once a garage's unlock animation has opened its door (int).
    static constexpr const char* ShowGarageKey = "ShowGarage";

    /// Bools "Locked" and "Active", state "Unlock"; its clips call OnGarageOpened and OnGarageDoorOpened.
    engine::Ref<engine::Animator> anim;
    /// On while the garage display is active.
    engine::Ref<engine::VirtualCamera> virtualCamera;
    /// Display point of the vehicle model.
    engine::Ref<engine::Transform> spawnTransform;
    /// Parent of the shown model.
    engine::Ref<engine::Transform> animationParent;
    /// Plays "Spawn" when a model is shown.
    engine::Ref<engine::Animator> vehicleAnim;
    /// Played when a model is shown.
    engine::Ref<engine::ParticleSystem> spawnSystem;

    /// True while the garage shows its unlocked look.
    bool IsUnlocked() const { return isUnlocked; }
    /// Every garage created in this run; destroyed ones are dropped lazily.
    static const std::vector<engine::Ref<GameplayGarageController>>& Garages() { return garages; }
    /// The garage nearest to the player (first on ties), or null without a player or a garage.
    static GameplayGarageController* GetNearestGarageToPlayer();
    /// Whether the garage screen shows this garage: its camera, its "Active" look, its unlock.
    void SetActivationStatus(bool status);
    /// Shows the vehicle (null empties the garage); waits for the door while it is closed.
    void SetSelectedVehicle(ScriptableVehicle* vehicle);
    /// The locked or unlocked look; before the first checks end it skips the unlock animation.
    void SetLockedStatus(bool locked);
    /// Unlocks for good.
    void UnlockGarage();
    /// Animation event: the door is open.
    void OnGarageOpened();
    /// Animation event: shows the selection that waited for the door.
    void OnGarageDoorOpened();
    /// The model shown, or null.
    engine::GameObject* CurrentVehicle() const { return currentVehicle.Get(); }
    /// The vehicle shown, or null.
    ScriptableVehicle* CurrentSelectedVehicle() const;
    /// True once the door is open.
    bool GarageOpen() const { return garageOpen; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<GameplayGarageController>& d);
    /// Forgets every garage (a new process).
    static void Reset() { garages.clear(); }

private:
    void CheckUnlocked();

    static inline std::vector<engine::Ref<GameplayGarageController>> garages;

    bool isUnlocked = false;
    engine::Ref<engine::GameObject> currentVehicle;
    bool hasInitialized = false;
    engine::Vector3 startingPosition;
    bool garageOpen = false;
    bool active = false;
    engine::Ref<ScriptableVehicle> delaySetVehicle;
    engine::Ref<ScriptableVehicle> currentSelectedVehicle;
    engine::EventHandle unlockedHandle = 0;
    engine::EventHandle vehicleHandle = 0;
};

} // namespace game
