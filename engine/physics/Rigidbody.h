#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btRigidBody;

namespace engine {

/// How a force given to a body is applied.
enum class ForceMode {
    Force,          ///< continuous, in newtons: spread over one fixed step, divided by the mass
    Acceleration,   ///< continuous, ignores the mass
    Impulse,        ///< at once, divided by the mass
    VelocityChange, ///< at once, ignores the mass
};

/// How the object of a body is drawn between physics steps.
enum class RigidbodyInterpolation {
    None,        ///< at the pose of the latest step
    Interpolate, ///< between the poses of the two latest steps, by the time since the latest
};

/// Makes its object and the colliders on it and below it (down to another body) one simulated body.
/// A dynamic body is moved by the solver and writes its pose back to its transform after every step; a
/// kinematic one follows its transform and its kinematic moves and pushes dynamic bodies aside.
/// Moving the transform of either kind teleports it.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms (1 by default).
    float Mass() const { return mass_; }
    /// Sets the mass; 0 or less is logged and ignored.
    void SetMass(float mass);
    /// Linear drag: the velocity loses drag x step of itself per step (0 by default).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag, as drag for the spin (0.05 by default).
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Whether gravity pulls the body (true by default).
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// A kinematic body is moved by its transform and its kinematic moves, not by forces.
    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    /// The solver never moves the body up or down (its transform still may), false by default.
    bool FreezeHeight() const { return freezeHeight_; }
    void SetFreezeHeight(bool freeze);
    /// The solver never turns the body about a level axis (its transform still may), false by default.
    bool FreezeTilt() const { return freezeTilt_; }
    void SetFreezeTilt(bool freeze);
    /// Without collision detection the body meets nothing: no contacts, no triggers.
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    /// How the object is drawn between steps (None by default).
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation);
    /// Where to draw the object this frame. With interpolation, between the pose before the latest
    /// step and the transform's pose (the latest step's) by StepFraction; else the transform's pose.
    /// A teleport between steps is drawn where it put the object.
    Vector3 DrawPosition() const;
    Quaternion DrawRotation() const;
    /// The pose before the latest step (the transform's pose without interpolation).
    Vector3 PreviousPosition() const;
    Quaternion PreviousRotation() const;
    /// How far the frame's time is past the latest fixed step, in steps (0 to 1).
    static float StepFraction();

    /// Linear velocity in world space.
    Vector3 Velocity() const;
    /// Sets the linear velocity (ignored while kinematic) and wakes the body.
    void SetVelocity(Vector3 velocity);
    /// Angular velocity in radians per second, world space.
    Vector3 AngularVelocity() const;
    /// Sets the angular velocity (ignored while kinematic) and wakes the body.
    void SetAngularVelocity(Vector3 velocity);

    /// Centre of mass relative to the object, in its rotation but not its scale. Until set it is the
    /// volume-weighted centre of the solid colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 center);
    /// Goes back to the centre of mass found from the colliders.
    void ResetCenterOfMass();
    /// The centre of mass in the world.
    Vector3 WorldCenterOfMass() const;

    /// Pushes the body through its centre of mass; ignored while kinematic. Wakes the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Spins the body; ignored while kinematic. Wakes the body.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from an explosion: along the line from the position, lowered by the upwards
    /// modifier, to the centre of mass, with the force falling off linearly to 0 at the radius from the
    /// position (measured to the centre of mass). Nothing beyond the radius; a radius of 0 reaches
    /// everything at full force.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep: it stops and is not simulated until something wakes it.
    void Sleep();
    /// True while the body sleeps.
    bool IsSleeping() const;
    /// Wakes the body.
    void WakeUp();

    /// Moves the body to a position in the next step; a kinematic body pushes what is in its way.
    void MovePosition(Vector3 position);
    /// Turns the body to a rotation in the next step.
    void MoveRotation(Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Joint;
    friend class PhysicsWorld;

    void ApplyDamping();
    void ApplyFreezes();
    bool DrawsBetweenSteps() const;
    Vector3 AutoCenterOfMass() const;
    Collider* SolidAt(int index) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool detectCollisions_ = true;
    bool freezeHeight_ = false;
    bool freezeTilt_ = false;
    bool explicitCenter_ = false;
    Vector3 center_ = Vector3::Zero();
    Vector3 moveTarget_;
    Quaternion rotateTarget_;
    bool hasMoveTarget_ = false;
    bool hasRotateTarget_ = false;

    std::unique_ptr<btEmptyShape> emptyShape_;
    std::unique_ptr<btCompoundShape> compound_;
    struct BodyRelease {
        void operator()(btRigidBody* body) const;
    };
    std::unique_ptr<btRigidBody, BodyRelease> body_;
    PhysicsProxy proxy_;
    std::vector<Collider*> colliders_; // attached, solid and trigger
    std::vector<Collider*> solids_;    // in the order of the body's shape
    Vector3 stepVelocity_;             // linear velocity before the latest step
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 previousPosition_; // the object's pose before the latest step, when interpolated
    Quaternion previousRotation_;
    std::uint64_t previousVersion_ = 0; // the transform's version after the latest step
    bool driven_ = false;               // moved by its transform since the latest step
    Vector3 driveFrom_;                 // the body's centre before that move
    Vector3 driveVelocity_;             // the move's speed during the latest step
    Vector3 ownVelocity_;               // the velocity before the move was added
    std::uint64_t syncedVersion_ = ~0ull;
    int index_ = -1; // place in the world's body list while registered
    bool inBullet_ = false;
    bool dirty_ = false;
};

} // namespace engine
