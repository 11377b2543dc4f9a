#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace game {

class AudioSourceWrapper;
class PlayerFadeController;
class StructureColliderCube;

/// The excavator model's arm: turns towards the nearest cube the player's power breaks outright and,
/// once aimed, sweeps its bucket onto it along two authored curves, its collider on only for the working
/// part of the sweep. Without a target arm and bucket go back to rest.
class ExcavatorVehicleController : public engine::Behaviour {
public:
    /// Fractions per second of the arm's turn towards a target and back to rest, and of the bucket's
    /// way back to rest.
    static constexpr float kAimRate = 15.0f;
    static constexpr float kRestRate = 4.0f;
    /// The arm sweeps only within this many degrees of its aim.
    static constexpr float kAimTolerance = 10.0f;
    /// The arm points sideways: its aim is the look towards the target turned by this about world up.
    static constexpr float kArmYawOffset = -90.0f;
    /// The bucket ends this far above the cube's centre.
    static constexpr float kBucketLift = 0.5f;

    /// The bucket, and the turning arm.
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> rotationTransform;
    /// The bucket's horizontal and vertical progress onto the cube over the sweep (0..1).
    engine::AnimationCurve positionXZCurve;
    engine::AnimationCurve positionYCurve;
    /// The bucket's collider, on for the working part of the sweep.
    engine::Ref<engine::Collider> excavatorBucketCollider;
    /// Sweep progress from which the bucket collider is on.
    float colliderActivationTime = 0.2f;
    /// Played once per sweep when the collider comes on.
    engine::Ref<engine::ParticleSystem> hitGround;
    engine::Ref<AudioSourceWrapper> dirtImpact;

    /// The cube the arm works on.
    StructureColliderCube* CurrentTarget() const { return currentTarget.Get(); }
    /// Sweep progress, 0..1.
    float CurrentEvaluation() const { return currentEvaluation; }
    /// Cubes in reach that may be dug.
    const std::vector<engine::Ref<StructureColliderCube>>& Candidates() const { return structureColliders; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<ExcavatorVehicleController>& d);

private:
    /// A cube the player's power breaks outright: below the player's level.
    static bool IsLowerLevel(const StructureColliderCube& cube);
    void TryAddCandidate(engine::GameObject& object);
    void RemoveCandidate(engine::GameObject& object);
    /// Back to rest: sweep reset, arm and bucket easing home, collider off.
    void Rest(float dt);
    void EaseBucketHome(float dt);
    void SetBucketCollider(bool on);

    engine::Ref<StructureColliderCube> currentTarget;
    bool didHitGround = false;
    engine::Ref<PlayerFadeController> fadeController;
    engine::Quaternion baseRotation;
    engine::Vector3 baseLocalPositionForTarget;
    float currentEvaluation = 0.0f;
    std::vector<engine::Ref<StructureColliderCube>> structureColliders;
    bool started = false;
};

} // namespace game
