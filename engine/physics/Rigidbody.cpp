/*
 * Wraps one Bullet body that lives as long as the component, whether or not it is registered with
 * the world. Velocities, damping and axis freezes go straight to the Bullet body, while changes to
 * mass, gravity use, kinematic state, collision detection or centre of mass mark a registered body
 * dirty for PhysicsWorld. Forces become velocity changes at once, and kinematic moves are stored
 * as targets. For drawing, the pose before the latest step is blended with the transform's pose.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SlotPool.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Bullet keeps (1 - damping)^seconds of the velocity; drag keeps 1 / (1 + drag x step) per step.
float BulletDamping(float drag) {
    // The loss per step is raised to the number of steps in a second. With a step of 0.02 and a
    // drag of 1, each step keeps 1 / 1.02, fifty steps keep about 0.37, and the damping is about
    // 0.63. Negative drag counts as 0. The result fits only the step length at the time of the
    // call.
    const float step = Time::FixedDeltaTime();
    const float kept = std::pow(1.0f / (1.0f + step * std::max(drag, 0.0f)), 1.0f / step);
    return 1.0f - kept;
}

// Bullet's bodies side by side whatever else is made between them. Never freed: a body may outlive
// any owner the pool could have.
SlotPool& BodyPool() {
    static SlotPool* pool =
        new SlotPool(sizeof(btRigidBody), std::max<std::size_t>(alignof(btRigidBody), 16));
    return *pool;
}

} // namespace

// The body was built in a pool slot with placement new, so it is destroyed by hand and its slot
// given back; a plain delete would hand the memory to the wrong allocator.
void Rigidbody::BodyRelease::operator()(btRigidBody* body) const {
    body->~btRigidBody();
    BodyPool().Give(body);
}

// Builds the Bullet body with an empty shape and a placeholder inertia, so the setters have a body
// to work on before any collider is attached. The shapes are declared before the body in the
// class, so they are destroyed after it.
Rigidbody::Rigidbody() : emptyShape_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(), btVector3(1, 1, 1));
    body_.reset(new (BodyPool().Take()) btRigidBody(info));
    // Bullet keeps this raw pointer to a member, so the component must stay at the same address
    // while the body exists.
    body_->setUserPointer(&proxy_);
    proxy_.body = this;
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    // A body that is still registered must leave the world before its members go. Find may return
    // null, in which case there is no list to leave.
    if (index_ >= 0) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->RemoveBody(*this);
        }
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(mass > 0.0f)) {
        Log::Format(LogLevel::Warning, "Rigidbody on {}: mass {} is not above 0", Name(), mass);
        return;
    }
    // AddForce divides by this field, so it uses the new mass at once, before the dirty mark is
    // dealt with.
    mass_ = mass;
    if (index_ >= 0) {
        PhysicsWorld::Get().MarkDirty(*this);
    }
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplyDamping();
}

void Rigidbody::ApplyDamping() {
    body_->setDamping(BulletDamping(drag_), BulletDamping(angularDrag_));
}

void Rigidbody::SetFreezeHeight(bool freeze) {
    freezeHeight_ = freeze;
    ApplyFreezes();
}

void Rigidbody::SetFreezeTilt(bool freeze) {
    freezeTilt_ = freeze;
    ApplyFreezes();
}

void Rigidbody::ApplyFreezes() {
    // The factors scale what the solver does to each world axis; the mass settings keep them.
    body_->setLinearFactor(btVector3(1.0f, freezeHeight_ ? 0.0f : 1.0f, 1.0f));
    // With tilt frozen the factor is (0, 1, 0), which still lets the body turn about the vertical
    // axis.
    body_->setAngularFactor(btVector3(freezeTilt_ ? 0.0f : 1.0f, 1.0f, freezeTilt_ ? 0.0f : 1.0f));
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (index_ >= 0) {
        PhysicsWorld::Get().MarkDirty(*this);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic_ == kinematic) {
        return;
    }
    kinematic_ = kinematic;
    // SetVelocity and SetAngularVelocity do nothing on a kinematic body, so the old motion is
    // cleared here.
    if (kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (index_ >= 0) {
        PhysicsWorld::Get().MarkDirty(*this);
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) {
        return;
    }
    detectCollisions_ = detect;
    if (index_ >= 0) {
        PhysicsWorld::Get().MarkDirty(*this);
    }
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
    if (interpolation_ == interpolation) {
        return;
    }
    interpolation_ = interpolation;
    // Starting from the current pose keeps the next frame from blending out of a stale one. The
    // stored version matches as well, so blending is active at once, between two equal poses.
    previousPosition_ = GetTransform().Position();
    previousRotation_ = GetTransform().Rotation();
    previousVersion_ = GetTransform().PoseVersion();
}

// A transform changed after the stored version no longer matches it. The previous pose then falls
// back to the current one, so a teleport isn't smeared across the frames in between.
bool Rigidbody::DrawsBetweenSteps() const {
    return interpolation_ == RigidbodyInterpolation::Interpolate &&
           previousVersion_ == GetTransform().PoseVersion();
}

Vector3 Rigidbody::PreviousPosition() const {
    return DrawsBetweenSteps() ? previousPosition_ : GetTransform().Position();
}

Quaternion Rigidbody::PreviousRotation() const {
    return DrawsBetweenSteps() ? previousRotation_ : GetTransform().Rotation();
}

Vector3 Rigidbody::DrawPosition() const {
    return Vector3::Lerp(PreviousPosition(), GetTransform().Position(), StepFraction());
}

Quaternion Rigidbody::DrawRotation() const {
    return Quaternion::Slerp(PreviousRotation(), GetTransform().Rotation(), StepFraction());
}

// With a step of 0.02, a scaled time of 1.013 and a fixed time of 1.000 the result is 0.65. Inside
// a fixed step, or with no valid step length, it is 1, which selects the transform's own pose.
float Rigidbody::StepFraction() {
    const float step = Time::FixedDeltaTime();
    if (!(step > 0.0f) || Time::InFixedTimeStep()) {
        return 1.0f;
    }
    return std::clamp((Time::ScaledTime() - Time::FixedTime()) / step, 0.0f, 1.0f);
}

Vector3 Rigidbody::Velocity() const {
    return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (kinematic_) {
        return;
    }
    body_->setLinearVelocity(ToBt(velocity));
    // Setting a velocity doesn't wake a Bullet body, and a sleeping one would not move.
    body_->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (kinematic_) {
        return;
    }
    body_->setAngularVelocity(ToBt(velocity));
    body_->activate(true);
}

Vector3 Rigidbody::CenterOfMass() const {
    return explicitCenter_ ? center_ : AutoCenterOfMass();
}

void Rigidbody::SetCenterOfMass(Vector3 center) {
    explicitCenter_ = true;
    center_ = center;
    if (index_ >= 0) {
        PhysicsWorld::Get().MarkDirty(*this);
    }
}

void Rigidbody::ResetCenterOfMass() {
    explicitCenter_ = false;
    if (index_ >= 0) {
        PhysicsWorld::Get().MarkDirty(*this);
    }
}

// Averages the centres of the solid colliders, weighted by the volume of their bounds rather than
// their exact shapes. Volumes of 1 at x = 0 and 3 at x = 4 put the centre at x = 3; for an
// unrotated object at x = 1 the result is x = 2.
Vector3 Rigidbody::AutoCenterOfMass() const {
    Vector3 weighted = Vector3::Zero();
    float volume = 0.0f;
    for (const Collider* collider : colliders_) {
        if (collider->IsTrigger()) {
            continue;
        }
        const Vector3 size = collider->GetBounds().Size();
        const float v = size.x * size.y * size.z;
        weighted += collider->WorldCenter() * v;
        volume += v;
    }
    // No solid colliders, or only flat ones, leave nothing to divide by, so the object's origin
    // serves as the centre.
    if (volume <= 0.0f) {
        return Vector3::Zero();
    }
    const Transform& t = GetTransform();
    // Only position and rotation are undone, not scale, which matches how WorldCenterOfMass turns
    // the result back.
    return Quaternion::Inverse(t.Rotation()) * (weighted / volume - t.Position());
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * CenterOfMass();
}

// Changes the velocity directly, so repeated calls add up at once. In Force mode, 10 newtons on a
// mass of 2 with a step of 0.02 adds 0.1 to the speed. Each such call counts for one fixed step,
// so a lasting push needs one call per step.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (kinematic_) {
        return;
    }
    const float step = Time::FixedDeltaTime();
    Vector3 change = force;
    switch (mode) {
    case ForceMode::Force:
        change = force * (step / mass_);
        break;
    case ForceMode::Acceleration:
        change = force * step;
        break;
    case ForceMode::Impulse:
        change = force / mass_;
        break;
    case ForceMode::VelocityChange:
        break;
    }
    body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(change));
    body_->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (kinematic_) {
        return;
    }
    if (dirty_) {
        // A body made or changed this frame gets its shape and inertia now, not at the next step.
        PhysicsWorld::Get().Flush();
    }
    const float step = Time::FixedDeltaTime();
    // This tensor is in world space, as the torque is, and turns torque into angular acceleration.
    // The modes that ignore mass skip it.
    const btMatrix3x3& inverseInertia = body_->getInvInertiaTensorWorld();
    btVector3 change = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        change = inverseInertia * change * step;
        break;
    case ForceMode::Acceleration:
        change *= step;
        break;
    case ForceMode::Impulse:
        change = inverseInertia * change;
        break;
    case ForceMode::VelocityChange:
        break;
    }
    body_->setAngularVelocity(body_->getAngularVelocity() + change);
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 centre = WorldCenterOfMass();
    const float distance = Vector3::Distance(centre, position);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // The falloff uses the true position, while the direction below starts from the lowered one.
    // At distance 4 with radius 10, a force of 100 becomes 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 direction = centre - (position - Vector3::Up() * upwardsModifier);
    // A centre right at the starting point has no direction to normalize, so the push goes
    // straight up.
    direction = direction.SqrMagnitude() > 1e-12f ? Vector3::Normalize(direction) : Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    // Clearing the velocities first means the body doesn't resume its old motion when it wakes.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    body_->activate(true);
}

// Only records the target. A later call before the target is used replaces it, and the rotation
// target has its own flag, so either can be set alone.
void Rigidbody::MovePosition(Vector3 position) {
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    rotateTarget_ = rotation;
    hasRotateTarget_ = true;
}

// Maps a child index of the body's shape to its collider, relying on solids_ keeping the shape's
// order. A lone solid is returned whatever the index, since a single shape reports -1. With no
// solids, or an index out of range, the result is null.
Collider* Rigidbody::SolidAt(int index) const {
    if (solids_.size() == 1) {
        return solids_[0];
    }
    return index >= 0 && index < static_cast<int>(solids_.size()) ? solids_[index] : nullptr;
}

} // namespace engine
