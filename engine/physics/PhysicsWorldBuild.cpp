/*
 * Turns pending changes to colliders and bodies into Bullet state. Flush drains the dirty
 * colliders before the dirty bodies, because a body's rebuild reads the shapes and layers its
 * colliders have just refreshed. A collider that needs its own object gets a btCollisionObject
 * here; the others only keep their shape current, and the body's rebuild folds solid ones into its
 * single shape or compound. Both paths fill a PhysicsProxy with layer bits, masks and flags before
 * the object enters the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Bodies slower than these for the deactivation time fall asleep.
constexpr float kSleepLinear = 0.15f;
// Radians per second. Bullet starts counting towards sleep only while both the linear and the
// angular speed are below their thresholds.
constexpr float kSleepAngular = 0.15f;

} // namespace

// ---- building -------------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // The size is read again on each turn, so an entry appended during a rebuild is still handled
    // before the list is cleared.
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        dirtyColliders_[i]->dirty_ = false;
        Rebuild(*dirtyColliders_[i]);
    }
    dirtyColliders_.clear();
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        dirtyBodies_[i]->dirty_ = false;
        Rebuild(*dirtyBodies_[i]);
    }
    dirtyBodies_.clear();
}

// With detection off, layers and mask drop to 0 but queryLayers keeps its bit: on layer 3 it stays
// 8. The layer must be within 0 to 31, since it is both a shift count and an index into
// layerMasks_.
void PhysicsWorld::RefreshProxy(Collider& collider) {
    PhysicsProxy& p = collider.proxy_;
    p.collider = &collider;
    p.body = collider.body_;
    p.trigger = collider.trigger_;
    p.dynamic = collider.body_ != nullptr && !collider.body_->kinematic_;
    p.queryLayers = 1u << collider.layer_;
    const bool detect = collider.body_ == nullptr || collider.body_->detectCollisions_;
    p.layers = detect ? p.queryLayers : 0;
    p.mask = detect ? layerMasks_[collider.layer_] : 0;
    // Comes last because it reads the collider and body pointers set above.
    RefreshListening(p);
}

// Scale is left out of the transform, as it is already built into the shape. object_ must exist.
void PhysicsWorld::PlaceOwnObject(Collider& collider) {
    collider.object_->setWorldTransform(ToBt(collider.WorldCenter(), collider.GetTransform().Rotation()));
}

// The object must be out of the world when this runs, because it ends by adding it and Bullet does
// not accept an object twice.
void PhysicsWorld::Rebuild(Collider& collider) {
    const Transform& t = collider.GetTransform();
    collider.layer_ = collider.GetGameObject().Layer();
    collider.syncedVersion_ = t.PoseVersion();
    const Vector3 scale = Abs(t.LossyScale());
    // Taking absolute values lets a mirrored scale of (-2, 1, 1) share the shape of (2, 1, 1). A
    // null shape_ forces a new one whatever the scale.
    if (collider.shape_ == nullptr || !(scale == collider.shapeScale_)) {
        collider.shapeScale_ = scale;
        collider.shape_ = collider.MakeShape(scale);
    }
    if (collider.shape_ == nullptr || !collider.NeedsOwnObject()) {
        return;
    }
    if (collider.object_ == nullptr) {
        collider.object_ = std::make_unique<btCollisionObject>();
        collider.object_->setUserPointer(&collider.proxy_);
    }
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    // The three bits are cleared first since the object is reused, and the trigger state or the
    // body may have changed since its last build.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_KINEMATIC_OBJECT);
    if (collider.trigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    flags |= collider.body_ != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                       : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    // A trigger riding on a body senses every step; a static object wakes only what moves into it.
    object.forceActivationState(collider.body_ != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Proxy and pose must be ready before the add: Bullet computes the bounding box and may
    // already ask the overlap filter about new pairs while adding.
    RefreshProxy(collider);
    PlaceOwnObject(collider);
    world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    collider.inBullet_ = true;
}

// Like the collider version, this expects the body to be out of the world. The steps depend on
// each other: solids, centre of mass, offsets, shape, mass, gravity, pose, proxy, then the add.
void PhysicsWorld::Rebuild(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    const Transform& t = body.GetTransform();
    body.solids_.clear();
    for (Collider* collider : body.colliders_) {
        if (!collider->trigger_ && collider->shape_ != nullptr) {
            body.solids_.push_back(collider);
        }
    }
    if (!body.explicitCenter_) {
        body.center_ = body.AutoCenterOfMass();
    }
    const Quaternion rotation = t.Rotation();
    // Bullet puts a body's origin at its centre of mass. At position (0, 5, 0) with no rotation
    // and center_ (0, 1, 0), the frame is (0, 6, 0), and a collider centred there gets a zero
    // offset.
    const Vector3 frame = t.Position() + rotation * body.center_;
    const Quaternion inverse = Quaternion::Inverse(rotation);
    for (Collider* collider : body.solids_) {
        collider->bodyOffset_ = inverse * (collider->WorldCenter() - frame);
        collider->bodyRotation_ = inverse * collider->GetTransform().Rotation();
        collider->syncedVersion_ = collider->GetTransform().PoseVersion();
    }

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = body.emptyShape_.get();
    // A lone solid within 0.00001 units of the frame and with no relative rotation is used
    // directly, without a compound around it.
    if (body.solids_.size() == 1 && body.solids_[0]->bodyOffset_.SqrMagnitude() < 1e-10f &&
        body.solids_[0]->bodyRotation_ == Quaternion::Identity()) {
        shape = body.solids_[0]->shape_.get();
    } else if (!body.solids_.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids_.size()));
        // Children go in by solids_ order, so a compound's child index is also an index into
        // solids_.
        for (Collider* collider : body.solids_) {
            compound->addChildShape(ToBt(collider->bodyOffset_, collider->bodyRotation_),
                                    collider->shape_.get());
        }
        shape = compound.get();
    }
    rb.setCollisionShape(shape);
    // Replacing compound_ destroys the old compound, so it waits until the body points at the new
    // shape. The move leaves the new compound at the same address.
    body.compound_ = std::move(compound);

    if (body.kinematic_) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body without solids keeps this inertia, (2, 2, 2) for mass 2, so it can still be
        // turned.
        btVector3 inertia(body.mass_, body.mass_, body.mass_);
        if (!body.solids_.empty()) {
            shape->calculateLocalInertia(body.mass_, inertia);
        }
        rb.setMassProps(body.mass_, inertia);
    }
    rb.updateInertiaTensor();
    const bool gravity = body.useGravity_ && !body.kinematic_;
    // Without the flag, addRigidBody would overwrite a zero gravity with the world's. setGravity
    // follows setMassProps because Bullet turns the acceleration into a force using the mass.
    rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
    const btTransform pose = ToBt(frame, rotation);
    rb.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms;
    // leaving the old one would read a teleport as motion.
    rb.setInterpolationWorldTransform(pose);
    body.driven_ = false;
    body.syncedVersion_ = t.PoseVersion();

    PhysicsProxy& p = body.proxy_;
    p.layers = 0;
    p.mask = 0;
    // One Bullet object stands for every solid, so its bits are their union: solids on layers 0
    // and 2 give 1 | 4 = 5.
    for (Collider* collider : body.solids_) {
        p.layers |= 1u << collider->layer_;
        p.mask |= layerMasks_[collider->layer_];
    }
    p.queryLayers = p.layers;
    if (!body.detectCollisions_) {
        p.layers = 0;
        p.mask = 0;
    }
    p.dynamic = !body.kinematic_;
    RefreshListening(p);

    world_->addRigidBody(&rb);
    body.inBullet_ = true;
    // The forced form is needed because a plain activate() does nothing on a kinematic body.
    rb.activate(true);
    // Triggers riding on the body follow its kinematic and detection state.
    for (Collider* collider : body.colliders_) {
        if (collider->trigger_ && collider->inBullet_) {
            RefreshProxy(*collider);
        }
    }
}

} // namespace engine
