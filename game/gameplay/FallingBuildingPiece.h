#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CollectablePiece.h"

namespace engine {
class Collider;
class MeshCollider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
} // namespace engine

namespace game {

class DestructableStructureController;
class StructurePlayer;

/// A visible chunk of a structure: stands still until its hit cube breaks, then falls, settles on the
/// ground and waits to be collected. Removed chunks are switched off and parked below the level.
class FallingBuildingPiece : public CollectablePiece {
public:
    /// Layers: loose chunk that meets other chunks, loose chunk that does not, the ground, the
    /// player's collection sphere.
    static constexpr int kChunkLayer = 9;
    static constexpr int kChunkNoCollideLayer = 19;
    static constexpr int kGroundLayer = 3;
    static constexpr int kCollectionSphereLayer = 6;
    /// Seconds grounded before a chunk settles.
    static constexpr float kSettleDelay = 2.0f;
    /// Seconds in the collection sphere before a falling chunk is collected.
    static constexpr float kCollectDelay = 1.0f;
    /// Below this height a falling chunk is lost and removed.
    static constexpr float kLostHeight = -5.0f;
    /// Where removed chunks are parked.
    static constexpr engine::Vector3 kParkedPosition{0.0f, -99.0f, 0.0f};

    /// Raised when the chunk is released.
    engine::Event<FallingBuildingPiece*> OnBroken;
    /// Raised when the chunk is removed without falling.
    engine::Event<FallingBuildingPiece*> OnInstantDestroy;
    /// Raised when the chunk starts or stops shaking.
    engine::Event<bool> OnShakeStatusChanged;

    /// The chunk has been removed.
    bool IsBeingInstantDestroyed = false;
    /// The chunk's body and its own collider.
    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::Ref<engine::Collider> Collider;
    /// Roof chunk hanging on connectedPiece.
    bool IsRoof = false;
    /// Ground chunk: pushed up on release, never shakes.
    bool IsGround = false;
    /// Removed when it lands; carries no value and cannot be collected.
    bool DestroyOnLanding = false;
    /// Shrinks to TargetScaleOnBreak after release.
    bool DoScaleOnBreak = false;
    engine::Vector3 TargetScaleOnBreak = engine::Vector3::One();
    /// Product of the cargo scale factors applied so far.
    engine::Vector3 ExtraScaleDown = engine::Vector3::One();
    /// Touching the ground while falling, or settled.
    bool IsGrounded = false;
    /// Spawns dust on release.
    bool IsDust = false;
    /// Taken into a rubble pile.
    bool Collected = false;
    /// Released from its structure.
    bool HasDisconnected = false;
    /// Time spent in the cargo trigger.
    float CollectTimer = 0.0f;
    /// The supporting chunk of a roof chunk.
    engine::Ref<FallingBuildingPiece> connectedPiece;
    /// An effect attached to the chunk, stopped on release.
    engine::Ref<engine::ParticleSystem> attachedSystem;

    /// Released and neither settled nor collected.
    bool IsFalling() const { return isFalling_; }
    /// The structure above the chunk.
    DestructableStructureController* ParentStructure() const { return parentStructure_.Get(); }
    /// The collider of a settled chunk.
    engine::SphereCollider* GroundedCollider() const { return groundedCollider_.Get(); }

    /// Creation step: caches the parts, turns collisions off, records the pose.
    void InitializeAwake();
    /// Start step: roof links and the chunk layer.
    void InitializeStart();
    /// Releases the chunk: it falls under physics.
    void ActivateThis();
    /// Releases the chunk after a delay (height / 20 s for a broken cube); 0 or less: next frame.
    void ActivateAfter(float seconds);
    /// Loads the chunk onto the player's cargo when it can take it.
    void CollectThis(StructurePlayer& player);
    /// The chunk is carried: no body, no collider.
    void ActivateCollectedStatus();
    /// Removes the chunk: switched off and parked.
    void InstantDestroyThis();
    /// Starts or stops shaking.
    void SetShakingStatus(bool status);
    /// Layer 9 when true, 19 when false.
    void SetIntercollisionStatus(bool status);
    /// Scales the chunk down for a pile; the shrink runs once it has no mesh collider.
    void SetScale(float scale, float speed);
    /// Gives the chunk its recorded world scale again.
    void UndoScale();

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<FallingBuildingPiece>& d);

private:
    void GroundThis();
    void OnSupporterBroken();
    engine::Routine Release(float seconds);
    engine::Routine Fall();
    engine::Routine Shake();
    engine::Routine Shrink(engine::Vector3 target, float speed);
    void StartShrink(engine::Vector3 target, float speed);

    engine::Ref<DestructableStructureController> parentStructure_;
    engine::Ref<engine::MeshRenderer> rend_;
    engine::Ref<engine::SphereCollider> groundedCollider_;
    engine::EventHandle supporterBroken_{};
    engine::EventHandle supporterDestroyed_{};
    engine::EventHandle supporterShake_{};
    engine::RoutineHandle currentScaleDown_{};
    engine::Quaternion startingRotation_;
    engine::Vector3 startingPosition_;
    engine::Vector3 previousLossyScale_ = engine::Vector3::One();
    float delayKillTimer_ = 0.0f;
    float delayGroundedTimer_ = 0.0f;
    float delayCollectTimer_ = 0.0f;
    bool isInPlayerCircle_ = false;
    bool isFalling_ = false;
    bool isShaking_ = false;
    bool initialized_ = false;
    bool collectTried_ = false;
};

} // namespace game
