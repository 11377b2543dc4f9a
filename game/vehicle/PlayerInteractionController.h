#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptablePowerup.h"

namespace game {

class PlayerController;

/// Owns the collection sphere: tells the interactable objects it meets that the player came near or
/// left, and sizes the sphere by the magnet powerups and upgrades.
class PlayerInteractionController : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> cashPickupWrapper;
    engine::Ref<engine::Transform> collectionSphereTransform;
    engine::Ref<ScriptablePowerup> collectionRangeDayPowerup;
    engine::Ref<ScriptablePowerup> collectionRangeForeverPowerup;
    engine::Ref<ScriptablePowerup> collectionRangeForeverPowerup2;

    /// Adds a size term (a caller undoes it with its negative) and resizes the sphere.
    void AddScaler(float scaler);
    /// Plays the cash pick-up sound, at most once per 0.05 s of game time.
    void DoCashSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<PlayerInteractionController>& d);

private:
    void DayMagnetChanged(bool active);
    void ForeverMagnetChanged(ScriptablePowerup& powerup, engine::EventHandle& handle, bool active);

    engine::Vector3 baseScale = engine::Vector3::One();
    engine::Ref<PlayerController> player;
    float lastCashTime = -1.0f;
    std::vector<float> allScalers;
    bool lastScaleStatus = false;
    engine::EventHandle dayHandle = 0;
    engine::EventHandle foreverHandle = 0;
    engine::EventHandle forever2Handle = 0;
};

} // namespace game
