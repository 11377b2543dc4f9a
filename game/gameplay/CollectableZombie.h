#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CollectablePiece.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace game {

class StructurePlayer;
class WalkingZombie;

/// The body of a knocked-down zombie: falls, settles, and is then carried off like a chunk.
class CollectableZombie : public CollectablePiece {
public:
    /// Layers: the ground and the player's collection sphere.
    static constexpr int kGroundLayer = 3;
    static constexpr int kCollectionSphereLayer = 6;
    /// Share of the level's money value a body is worth.
    static constexpr float kLevelValueShare = 0.05f;
    /// Seconds grounded before the body settles.
    static constexpr float kSettleDelay = 2.0f;
    /// Seconds in the collection sphere before a falling body is offered to the player.
    static constexpr float kCollectDelay = 1.0f;
    /// Below this height a falling body is lost with its zombie.
    static constexpr float kLostHeight = -5.0f;

    /// Taken by the vehicle.
    bool Collected = false;
    /// Touching the ground while falling.
    bool IsGrounded = false;
    /// Editor-set: the body's own rigidbody and collider.
    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::Ref<engine::Collider> Collider;

    /// The fall routine runs.
    bool IsFalling() const { return isFalling; }
    /// The zombie this body belongs to.
    WalkingZombie* Zombie() const { return zombie.Get(); }

    /// Loads the body onto the player's cargo when a pile can take it.
    void CollectThis(StructurePlayer& player);
    /// The body is carried: no collider, no rigidbody.
    void ActivateCollectedStatus();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<CollectableZombie>& d);

private:
    engine::Routine Fall();
    void Settle();
    /// Destroys the joints, colliders and rigidbodies of the limbs below the body.
    void DestroyLimbPhysics();

    engine::Ref<WalkingZombie> zombie;
    float delayGroundedTimer = 0.0f;
    float delayCollectTimer = 0.0f;
    bool isFalling = false;
    bool isInPlayerCircle = false;
};

} // namespace game
