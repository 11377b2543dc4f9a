#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// How a joint holds its two bodies.
enum class JointType {
    PointToPoint, ///< the anchors stay together, any turn is free
    ConeTwist,    ///< as PointToPoint, with the swing about the anchor kept in a cone and the twist limited
};

/// Holds its object's body to a connected body (or to the world without one) at an anchor. The joint
/// takes hold in the first step in which both bodies are in the world, at the anchor's place then;
/// changing a setting lets go and takes hold again at the next step. A joint pulled harder than its
/// break force breaks and destroys itself; destroying it lets the bodies go.
class Joint final : public Component {
public:
    Joint();
    ~Joint() override;

    /// Point-to-point or cone-twist (PointToPoint by default).
    JointType Type() const { return type_; }
    void SetType(JointType type);
    /// The other body, or null for the world. Once that body is gone, the joint holds nothing.
    Rigidbody* ConnectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// The point held, in the object's own space.
    Vector3 Anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    /// The twist axis of a cone-twist joint, in the object's own space (+x by default).
    Vector3 Axis() const { return axis_; }
    void SetAxis(Vector3 axis);
    /// Half angle of the swing cone in degrees (45 by default).
    float SwingLimit() const { return swing_; }
    void SetSwingLimit(float degrees);
    /// Largest twist either way in degrees (20 by default).
    float TwistLimit() const { return twist_; }
    void SetTwistLimit(float degrees);
    /// Force in newtons that breaks the joint (never by default).
    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    /// True while the joint holds its bodies.
    bool IsHolding() const { return constraint_ != nullptr; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    /// Takes hold when both bodies are in the world; false when it cannot yet.
    bool Connect();
    /// Lets go of the bodies.
    void Release();
    /// True when the step broke the constraint.
    bool Broken() const;
    /// True when the joint holds this body.
    bool Holds(const Rigidbody& body) const;

    JointType type_ = JointType::PointToPoint;
    Ref<Rigidbody> connected_;
    bool toBody_ = false; // a connected body was set; when it is gone the joint holds nothing
    Ref<Rigidbody> body_; // the object's own body while holding
    Vector3 anchor_ = Vector3::Zero();
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    float swing_ = 45.0f;
    float twist_ = 20.0f;
    float breakForce_ = std::numeric_limits<float>::infinity();
    std::unique_ptr<btTypedConstraint> constraint_;
    PhysicsWorld* world_ = nullptr;
    bool broken_ = false; // broken, waiting to be destroyed
};

} // namespace engine
