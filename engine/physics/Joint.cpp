/*
 * Wraps one Bullet constraint whose existence is the joint's holding state. Most setters store
 * their value and drop the constraint; before each step the physics world calls Connect on joints
 * that hold nothing, which builds a new one from the stored values. After the step the world asks
 * Broken, releases what broke and destroys the component. Release may be called repeatedly.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

} // namespace

Joint::Joint() = default;

Joint::~Joint() {
    Release();
}

void Joint::Awake() {
    world_ = &PhysicsWorld::Get();
    world_->Add(*this);
}

void Joint::OnDestroy() {
    // Must run while world_ is still set, because Release needs it to take the constraint out of
    // Bullet.
    Release();
    if (world_ != nullptr) {
        world_->Remove(*this);
        world_ = nullptr;
    }
}

void Joint::SetType(JointType type) {
    type_ = type;
    Release();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    // Remembers that a body was asked for, so that a connected body that is gone later is not
    // mistaken for a joint to the world.
    toBody_ = body != nullptr;
    Release();
}

void Joint::SetAnchor(Vector3 anchor) {
    anchor_ = anchor;
    Release();
}

void Joint::SetAxis(Vector3 axis) {
    if (axis.SqrMagnitude() <= 0.0f) {
        Log::Error("Joint.axis must not be zero; kept " + GetGameObject().Name() + "'s axis");
        return;
    }
    axis_ = axis;
    Release();
}

void Joint::SetSwingLimit(float degrees) {
    swing_ = degrees;
    Release();
}

void Joint::SetTwistLimit(float degrees) {
    twist_ = degrees;
    Release();
}

void Joint::SetBreakForce(float force) {
    // The negated test also turns away NaN; infinity passes and stands for a joint that never
    // breaks.
    if (!(force > 0.0f)) {
        Log::Error("Joint.breakForce must be above 0; ignored on " + GetGameObject().Name());
        return;
    }
    breakForce_ = force;
    if (constraint_ != nullptr && std::isfinite(force)) {
        // Bullet compares impulses, so the force is multiplied by the step: 500 N at a step of
        // 0.02 s gives 10.
        constraint_->setBreakingImpulseThreshold(force * Time::FixedDeltaTime());
    }
}

bool Joint::Connect() {
    Rigidbody* own = GetGameObject().GetComponent<Rigidbody>();
    Rigidbody* other = connected_.Get();
    // A refusal here is not final except for a broken joint: the world asks again before the next
    // step.
    if (broken_ || own == nullptr || !own->inBullet_ ||
        (toBody_ && (other == nullptr || !other->inBullet_)) || other == own) {
        return false;
    }
    btRigidBody& a = *own->body_;
    const Transform& t = GetTransform();
    const btVector3 anchor = ToBt(t.TransformPoint(anchor_));
    // Bullet wants anchors relative to each body's centre of mass, so world positions go through
    // the inverse of that transform.
    const btTransform toA = a.getCenterOfMassTransform().inverse();
    if (type_ == JointType::PointToPoint) {
        constraint_ = other != nullptr ? std::make_unique<btPoint2PointConstraint>(
                                             a, *other->body_, toA * anchor,
                                             other->body_->getCenterOfMassTransform().inverse() * anchor)
                                       : std::make_unique<btPoint2PointConstraint>(a, toA * anchor);
    } else {
        const btVector3 axis = ToBt(t.TransformDirection(axis_).Normalized());
        // Bullet measures twist about the frame's x axis, so the frame turns +x onto the joint's
        // axis.
        const btTransform frame(shortestArcQuat(btVector3(1, 0, 0), axis), anchor);
        // Held to the world, the frame stays where it is now.
        btRigidBody& b = other != nullptr ? *other->body_ : btTypedConstraint::getFixedBody();
        auto cone = std::make_unique<btConeTwistConstraint>(a, b, toA * frame,
                                                            b.getCenterOfMassTransform().inverse() * frame);
        // Equal swing limits on both axes make the cone round.
        cone->setLimit(swing_ * kDegreesToRadians, swing_ * kDegreesToRadians, twist_ * kDegreesToRadians);
        constraint_ = std::move(cone);
    }
    if (std::isfinite(breakForce_)) {
        constraint_->setBreakingImpulseThreshold(breakForce_ * Time::FixedDeltaTime());
    }
    body_ = own;
    // The joint's bodies do not collide with each other.
    world_->world_->addConstraint(constraint_.get(), true);
    // A sleeping body would not respond to the new constraint until something else woke it.
    a.activate(true);
    if (other != nullptr) {
        other->body_->activate(true);
    }
    return true;
}

void Joint::Release() {
    if (constraint_ == nullptr) {
        return;
    }
    if (world_ != nullptr && world_->world_ != nullptr) {
        world_->world_->removeConstraint(constraint_.get());
    }
    constraint_.reset();
    body_ = nullptr;
}

bool Joint::Broken() const {
    // Bullet disables a constraint that exceeds its impulse threshold but leaves it in the world,
    // so a disabled one means broken.
    return constraint_ != nullptr && !constraint_->isEnabled();
}

bool Joint::Holds(const Rigidbody& body) const {
    return constraint_ != nullptr && (body_.Get() == &body || connected_.Get() == &body);
}

} // namespace engine
