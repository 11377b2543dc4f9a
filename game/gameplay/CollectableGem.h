#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "game/gameplay/GroundCollectable.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace game {

/// A gem a structure drops: launched from where it appears, collectable once it settles (or after a
/// second of rolling), adds one gem.
class CollectableGem : public GroundCollectable {
public:
    /// Seconds of rolling after which the gem is collectable anyway.
    static constexpr float kAliveBeforeCollectable = 1.0f;

    /// Switched off once the gem lies still or flies to the vehicle.
    engine::Ref<engine::Collider> groundCollider;
    /// Played when collected, unless another sound just played.
    std::shared_ptr<const engine::AudioClip> collectClip;
    engine::Ref<engine::Rigidbody> rb;
    /// Speed of the launch.
    float launchForce = 10.0f;
    /// Spin of the launch.
    float launchTorque = 5.0f;

    void Start() override;

    static void Declare(engine::Declaration<CollectableGem>& d);

protected:
    void CollectThis() override;

private:
    engine::Routine Launch();
    void Settle();

    float aliveTimer = 0.0f;
    bool homing = false;
};

} // namespace game
