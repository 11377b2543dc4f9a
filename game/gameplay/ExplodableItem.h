#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace engine {
class Rigidbody;
}

namespace game {

class FallingBuildingPiece;
class PlayerController;

/// A level prop that wears down while the player's vehicle pushes it, burns on by itself once half worn
/// and explodes: its chunks fly off, its explosion volume breaks the cubes and props around it, nearby
/// structures wake, it pays a fixed reward and is claimed so that it stays gone.
class ExplodableItem : public engine::Behaviour, public ILoadableItem {
public:
    /// Cash paid by an explosion.
    static constexpr float kExplosionPayout = 150.0f;
    /// Explosion force on the prop's chunks, and its reach.
    static constexpr float kChunkForce = 500.0f;
    static constexpr float kChunkForceRadius = 50.0f;
    /// Below this wear the prop burns on by itself, at this rate per second.
    static constexpr float kBurningHealth = 0.5f;
    static constexpr float kBurnRate = 0.1f;
    /// Factor of the vehicle's speed while it pushes the prop.
    static constexpr float kPushSlowdown = 0.3f;

    /// The switched-off explosion child; its sphere trigger is the explosion volume.
    engine::Ref<engine::GameObject> explodeObject;
    /// Float parameters "Health01" and "ShakeSpeed".
    engine::Ref<engine::Animator> anim;
    /// The prop's own chunks.
    std::vector<engine::Ref<FallingBuildingPiece>> attachedBuildingPieces;
    /// The save records the claim at once.
    bool forceInstantSave = false;

    /// Wear left, 0..1.
    float Health01() const { return health01; }
    /// True once the prop has exploded.
    bool HasExploded() const { return exploded; }
    /// Changes the wear (clamped to 0..1) and explodes at 0.
    void IncrementHealth(float amount);
    /// The explosion, once.
    void Explode();
    /// The level's save says the prop exploded before: it goes without effects.
    void OnLoadRemoveItem() override;
    /// True when the claim is written at once.
    bool ForceInstantSave() const override { return forceInstantSave; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<ExplodableItem>& d);

private:
    /// The player when the body is the player's, else null.
    PlayerController* PlayerOf(const engine::Rigidbody* body);

    engine::Ref<PlayerController> playerController;
    float health01 = 1.0f;
    bool exploded = false;
};

} // namespace game
