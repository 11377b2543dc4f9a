#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
} // namespace engine

namespace game {

class AudioSourceWrapper;
class CollectableZombie;

/// A zombie that wanders the navigation mesh towards the player's vehicle, its feet driven by the
/// walking animation, until something knocks it down into a ragdoll that falls apart into its body.
class WalkingZombie : public engine::Behaviour, public ILoadableItem {
public:
    /// Layers: explosion and wrecking volumes, and colliders that never knock a zombie down.
    static constexpr int kExplosionLayer = 14;
    static constexpr int kIgnoredLayer = 22;
    /// Throw of a volume that is not a sphere.
    static constexpr float kDefaultVolumeRadius = 4.26f;
    /// Throw of a solid collider such as the vehicle.
    static constexpr float kBodyHitStrength = 5.0f;
    /// How far a destination steps towards the vehicle; nearer than this the vehicle is the spot.
    static constexpr float kStepTowardsPlayer = 5.0f;
    /// Spread of destinations around the spot, and how far from it a mesh point may be.
    static constexpr float kWanderRadius = 15.0f;
    static constexpr float kSampleDistance = 25.0f;
    /// Seconds: the first decision, the retry without a mesh point, idling and walking spans.
    static constexpr float kFirstDecision = 1.0f;
    static constexpr float kRetryDelay = 3.0f;
    static constexpr float kIdleMin = 2.0f;
    static constexpr float kIdleMax = 5.0f;
    static constexpr float kWalkMin = 3.0f;
    static constexpr float kWalkMax = 8.0f;
    /// Turn towards the destination per second (spherical interpolation factor).
    static constexpr float kTurnRate = 4.0f;
    /// No turn with the destination this close.
    static constexpr float kTurnDeadZone = 0.00001f;

    /// Knocked down.
    bool IsRagdoll = false;
    /// Removal under way.
    bool IsBeingInstantDestroyed = false;
    /// Editor-set: the body, a collectable piece that wakes at the knock-down.
    engine::Ref<CollectableZombie> collectableZombie;
    /// Editor-set: plans the paths.
    engine::Ref<engine::NavMeshAgent> agent;
    /// Editor-set: the walking animation, bool "Walking".
    engine::Ref<engine::Animator> anim;
    /// Editor-set: the knock-down sound.
    engine::Ref<AudioSourceWrapper> sourceWrapper;

    /// The knock-down claims the zombie (OnClaimed, once); the claim is written with the deferred save.
    bool ForceInstantSave() const override { return false; }
    /// The level save removes a zombie knocked down before the level was loaded again.
    void OnLoadRemoveItem() override { InstantDestroyThis(); }
    /// Destroys the zombie and its body, once.
    void InstantDestroyThis();
    /// Knocks the zombie down: the limbs go limp and fly off with the hit as a velocity change.
    void RagdollThis(engine::Vector3 hitVector);

    /// The limb bodies and colliders (everything below the zombie but its own).
    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }
    const std::vector<engine::Ref<engine::Collider>>& AllRigidbodyColliders() const {
        return allRigidbodyColliders;
    }
    /// Walking to a destination.
    bool IsPathing() const { return isPathing; }
    /// Seconds to the next decision.
    float RepathTimer() const { return repathTimer; }

    void Start() override;
    void Update() override;
    void OnAnimatorMove() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<WalkingZombie>& d);

private:
    void SeekDestination();

    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    std::vector<engine::Ref<engine::Collider>> allRigidbodyColliders;
    int walkingHash = 0;
    bool isPathing = false;
    float repathTimer = kFirstDecision;
};

} // namespace game
