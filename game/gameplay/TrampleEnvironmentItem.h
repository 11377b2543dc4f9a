#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Binding.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A plant or prop that lies down away from whatever drives into its trigger and springs back, with a
/// wobble, once it is left alone.
class TrampleEnvironmentItem : public engine::Behaviour {
public:
    /// Angle of the trampled pose about the bend axis, and how fast the graphic lies down (per second).
    static constexpr float kTrampledAngle = -90.0f;
    static constexpr float kTrampleRate = 8.0f;

    /// Editor-set: raised when trampled, when released, and with the new status on either.
    engine::BindingList OnTrample;
    engine::BindingList OnTrampleEnded;
    engine::BindingList OnTrampleStatusChanged;
    /// Editor-set: the part that bends.
    engine::Ref<engine::Transform> trampleItemGFX;
    /// Editor-set: spring constant and damping per second of the release.
    float stiffness = 1.0f;
    float damping = 0.1f;
    /// Editor-set: the release works on the local rotation (rest pose identity).
    bool useLocal = false;
    /// Editor-set: the release stops once value and velocity are both below these.
    float valueThreshold = 0.001f;
    float velocityThreshold = 0.001f;

    /// Currently pressed down.
    bool IsTrampled() const { return isTrampled; }
    /// The release runs.
    bool IsRotating() const { return isRotating; }
    /// Spring state: 1 fully bent, 0 upright, below 0 swung past the rest pose.
    float CurrentValue() const { return currentValue; }
    /// Axis of the bend.
    engine::Vector3 RotationAxis() const { return rotationAxis; }

    /// Lets the item spring back from its current pose.
    void Release();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<TrampleEnvironmentItem>& d);

private:
    engine::Vector3 rotationAxis;
    bool isTrampled = false;
    float currentValue = 0.0f;
    float currentVelocity = 0.0f;
    engine::Quaternion startingRotation;
    engine::Quaternion baseRotation;
    bool isRotating = false;
};

} // namespace game
