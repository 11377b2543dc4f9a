/*
 * Keeps Bullet's world in step with the engine's transforms and runs the fixed step. Registered
 * colliders and bodies that change are marked dirty, which takes them out of Bullet at once and
 * queues them. A step syncs transforms, turns moves into velocities, connects joints, runs Bullet,
 * writes poses back and then delivers contact events. Pose versions tell a move from outside apart
 * from the world's own write. The lists hold raw pointers, so whatever registers must also be
 * removed before it goes away.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Bodies below their sleeping speeds for this long fall asleep.
constexpr float kDeactivationSeconds = 0.5f;
// A body moved by its transform faster than this (units per second) jumps there instead of travelling:
// well above any driven speed in the game, below a respawn across the level.
constexpr float kMaxDriveSpeed = 100.0f;
// Driven moves longer than this are swept (Bullet takes 0 as never): practically all of them.
constexpr float kSweptMove = 1e-4f;
// Listened pairs a level holds at rest: its grinders, pickups, triggers and the vehicle's contacts.
constexpr std::size_t kListenedPairRoom = 256;

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    static std::once_flag deactivation;
    // The sleep time is a Bullet global shared by all worlds, so it is set once per process, even
    // if engines are built on several threads.
    std::call_once(deactivation, [] { gDeactivationTime = kDeactivationSeconds; });
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    // With all bits set, each layer starts out meeting all the others.
    layerMasks_.fill(~0u);

    // The Bullet world keeps raw pointers to the parts built here, so they must exist before it
    // and outlive it.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PhysicsFilter>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBt(gravity_));
    // Static objects never move by themselves; moved ones update their boxes when synced.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    hook_ = engine_.AddHook(FramePhase::AfterFixedUpdate, 0, [this] { Simulate(Time::FixedDeltaTime()); });
    // Room for the listened pairs of a level at rest from the start: their lists grow to a high-water mark
    // and stay, so a frame where a few more pairs touch than ever before would otherwise allocate.
    tracked_.reserve(kListenedPairRoom);
    nextTracked_.reserve(kListenedPairRoom);
    points_.reserve(kListenedPairRoom);
    events_.reserve(kListenedPairRoom);
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captures this world and must not fire once it is being torn down.
    engine_.RemoveHook(hook_);
    // Joints let go before the bodies leave, since constraints refer to them. Clearing world_, ids
    // and indices marks the survivors as unregistered, so their own later clean-up does not reach
    // into a world that is gone.
    for (Joint* joint : joints_) {
        joint->Release();
        joint->world_ = nullptr;
    }
    for (Collider* collider : colliders_) {
        TakeOut(*collider);
        collider->id_ = 0;
        collider->index_ = -1;
    }
    for (Rigidbody* body : bodies_) {
        TakeOut(*body);
        body->index_ = -1;
    }
}

// Needs a current engine; Find is the form for callers that may run without one.
PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current()->GetService<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindService<PhysicsWorld>() : nullptr;
}

// ---- registration ---------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::NearestBody(const Collider& collider) const {
    // Walks from the collider's own object upwards. A body that is not registered (index below 0)
    // is passed over and the search goes on above it.
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        if (Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>()) {
            if (body->index_ >= 0) {
                return body;
            }
        }
    }
    return nullptr;
}

// Both the old and the new body are marked dirty, because losing or gaining a collider changes
// what they are made of.
void PhysicsWorld::Attach(Collider& collider, Rigidbody* body) {
    if (collider.body_ == body) {
        return;
    }
    if (Rigidbody* old = collider.body_) {
        old->colliders_.erase(std::find(old->colliders_.begin(), old->colliders_.end(), &collider));
        MarkDirty(*old);
    }
    collider.body_ = body;
    if (body != nullptr) {
        body->colliders_.push_back(&collider);
        MarkDirty(*body);
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.id_ != 0) {
        return;
    }
    // The id stays with the collider while it is registered, whereas index_ changes when a removal
    // moves it within the list. An id of 0 means not registered.
    collider.id_ = ++lastColliderId_;
    collider.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
    engine_.WatchChanges(collider, true);
    Attach(collider, NearestBody(collider));
    MarkDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.id_ == 0) {
        return;
    }
    TakeOut(collider);
    // The last entry fills the gap, so removal takes no shifting: taking index 1 out of four moves
    // entry 3 to slot 1. index_ is set to -1 only afterwards, which also covers a collider that is
    // itself the last.
    Collider* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
    collider.index_ = -1;
    engine_.WatchChanges(collider, false);
    // The dirty list holds raw pointers too, so a collider that leaves must not stay in it.
    if (collider.dirty_) {
        dirtyColliders_.erase(std::find(dirtyColliders_.begin(), dirtyColliders_.end(), &collider));
        collider.dirty_ = false;
    }
    Attach(collider, nullptr);
    collider.id_ = 0;
    EndContacts(collider);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    if (collider.id_ == 0) {
        return;
    }
    TakeOut(collider);
    // The body carrying this collider has to be rebuilt with it.
    if (collider.body_ != nullptr) {
        MarkDirty(*collider.body_);
    }
    if (!collider.dirty_) {
        collider.dirty_ = true;
        dirtyColliders_.push_back(&collider);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.index_ >= 0) {
        return;
    }
    body.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    engine_.WatchChanges(body, true);
    // Claims colliders that registered earlier and hang on a body further up or on none; those
    // with a nearer body keep it. index_ must be set by now, because NearestBody skips bodies
    // without one.
    for (Collider* collider : body.GetComponentsInChildren<Collider>()) {
        if (collider->id_ != 0 && NearestBody(*collider) == &body) {
            Attach(*collider, &body);
            MarkDirty(*collider);
        }
    }
    MarkDirty(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.index_ < 0) {
        return;
    }
    TakeOut(body);
    Rigidbody* last = bodies_.back();
    bodies_[body.index_] = last;
    last->index_ = body.index_;
    bodies_.pop_back();
    body.index_ = -1;
    engine_.WatchChanges(body, false);
    if (body.dirty_) {
        dirtyBodies_.erase(std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &body));
        body.dirty_ = false;
    }
    // Copied because Attach erases from body.colliders_ during the loop. With index_ already -1,
    // NearestBody looks past this body and MarkDirty ignores it.
    const std::vector<Collider*> attached = body.colliders_;
    for (Collider* collider : attached) {
        Attach(*collider, NearestBody(*collider));
        MarkDirty(*collider);
    }
    body.solids_.clear();
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    if (body.index_ < 0) {
        return;
    }
    // This also releases the body's joints; ConnectJoints takes hold again once the body is back
    // in Bullet.
    TakeOut(body);
    if (!body.dirty_) {
        body.dirty_ = true;
        dirtyBodies_.push_back(&body);
    }
}

void PhysicsWorld::TakeOut(Collider& collider) {
    if (collider.inBullet_) {
        world_->removeCollisionObject(collider.object_.get());
        collider.inBullet_ = false;
    }
}

void PhysicsWorld::TakeOut(Rigidbody& body) {
    if (body.inBullet_) {
        // Bullet keeps no body's constraints apart: they must go before the body does.
        for (Joint* joint : joints_) {
            if (joint->Holds(body)) {
                joint->Release();
            }
        }
        world_->removeRigidBody(body.body_.get());
        body.inBullet_ = false;
    }
}

// ---- syncing --------------------------------------------------------------------------------------

bool PhysicsWorld::BodyFrameChanged(const Rigidbody& body, const Collider& collider) const {
    const Transform& t = body.GetTransform();
    // Expresses the collider's place in the body's own frame, centred on its mass. Moving the body
    // together with its colliders leaves that unchanged; only a collider that shifted or turned
    // relative to the body counts.
    const Quaternion inverse = Quaternion::Inverse(t.Rotation());
    const Vector3 frame = t.Position() + t.Rotation() * body.center_;
    const Vector3 offset = inverse * (collider.WorldCenter() - frame);
    const Quaternion rotation = inverse * collider.GetTransform().Rotation();
    // The limit is on the squared length: 1e-8 means a shift of 0.0001 units, so tiny rounding
    // differences cause no rebuild.
    return (offset - collider.bodyOffset_).SqrMagnitude() > 1e-8f || !(rotation == collider.bodyRotation_);
}

void PhysicsWorld::CheckCollider(Collider& collider) {
    // Tested before the pose version, so that a changed layer counts even when the pose has not
    // changed.
    if (collider.GetGameObject().Layer() != collider.layer_) {
        MarkDirty(collider);
        return;
    }
    const Transform& t = collider.GetTransform();
    const std::uint64_t version = t.PoseVersion();
    if (version == collider.syncedVersion_) {
        return;
    }
    collider.syncedVersion_ = version;
    // A new scale needs a new shape, while a mere move of a collider with its own object only
    // needs that object placed again.
    if (!(Abs(t.LossyScale()) == collider.shapeScale_)) {
        MarkDirty(collider);
    } else if (collider.NeedsOwnObject()) {
        if (collider.inBullet_) {
            PlaceOwnObject(collider);
            world_->updateSingleAabb(collider.object_.get());
        }
    } else if (collider.shape_ != nullptr && BodyFrameChanged(*collider.body_, collider)) {
        MarkDirty(*collider.body_);
    }
}

void PhysicsWorld::TeleportBody(Rigidbody& body) {
    const Transform& t = body.GetTransform();
    const std::uint64_t version = t.PoseVersion();
    // An equal version means the body already has this pose, for example because WritePose put it
    // there.
    if (version == body.syncedVersion_ || !body.inBullet_) {
        return;
    }
    body.syncedVersion_ = version;
    // Only the first of several moves before a step records the start, so the drive covers the
    // whole distance.
    if (!body.driven_) {
        body.driven_ = true;
        body.driveFrom_ = FromBt(body.body_->getWorldTransform().getOrigin());
    }
    // Bullet places a body by its centre of mass, so the turned centre offset is added here and
    // taken off again in WritePose.
    const btTransform pose = ToBt(t.Position() + t.Rotation() * body.center_, t.Rotation());
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    body.body_->activate(true);
    world_->updateSingleAabb(body.body_.get());
}

int PhysicsWorld::AwakeDynamicBodyCount() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](const Rigidbody* body) {
        return !body->IsKinematic() && !body->IsSleeping();
    }));
}

void PhysicsWorld::SyncTransforms() {
    // Flush runs before and after the checks, because the checks can mark more colliders and
    // bodies dirty.
    Flush();
    const std::vector<Component*>& changed = engine_.ChangedComponents();
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (changed[i] == nullptr) {
            continue;
        }
        // A notice may also mean a new component with contact callbacks.
        if (auto* collider = dynamic_cast<Collider*>(changed[i])) {
            RefreshListening(collider->proxy_);
            if (collider->body_ != nullptr) {
                RefreshListening(collider->body_->proxy_);
            }
            CheckCollider(*collider);
        } else {
            // The cast relies on colliders and bodies being the watched components; watching
            // another type would need its own branch.
            auto& body = static_cast<Rigidbody&>(*changed[i]);
            RefreshListening(body);
            TeleportBody(body);
        }
    }
    engine_.ClearChanges();
    Flush();
}

// Turns transform moves made since the last step into velocities. TeleportBody has already put the
// Bullet body at its target; a dynamic one goes back to its start so that the step itself carries
// it. A move of 0.1 units in 0.02 s becomes 5 units per second.
void PhysicsWorld::ApplyDrives(float seconds) {
    for (Rigidbody* body : bodies_) {
        if (!body->driven_) {
            continue;
        }
        body->driven_ = false;
        btRigidBody& rb = *body->body_;
        const Vector3 to = FromBt(rb.getWorldTransform().getOrigin());
        const Vector3 move = to - body->driveFrom_;
        body->driveVelocity_ = Vector3::Zero();
        // A jump stays where TeleportBody put it, with no drive velocity. For a step of 0.02 s the
        // limit is 100 * 0.02 = 2 units.
        if (!body->inBullet_ || !(seconds > 0.0f) || move.Magnitude() > kMaxDriveSpeed * seconds) {
            continue;
        }
        // The solver meets what is in the way at the speed of the move, with real contact impulses,
        // instead of pushing the body out of a solid it was put into.
        body->driveVelocity_ = move / seconds;
        body->ownVelocity_ = body->Velocity();
        // A kinematic body stays at its target and only gets the speed with which it pushes
        // others.
        if (body->kinematic_) {
            rb.setLinearVelocity(ToBt(body->driveVelocity_));
            continue;
        }
        rb.getWorldTransform().setOrigin(ToBt(body->driveFrom_));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.setLinearVelocity(ToBt(body->ownVelocity_ + body->driveVelocity_));
        // A step's travel may end deeper inside a solid than contacts are found ahead: the move is
        // swept and ends at the first touch.
        btVector3 min, max;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        // The sphere is as wide as the box's smallest side: a box of 2 by 1 by 4 gives a radius of
        // 0.5.
        rb.setCcdSweptSphereRadius(std::min({half.x(), half.y(), half.z()}));
        rb.setCcdMotionThreshold(kSweptMove);
        world_->updateSingleAabb(&rb);
    }
}

void PhysicsWorld::EndDrive(Rigidbody& body) {
    const Vector3 drive = body.driveVelocity_;
    const float speed = drive.Magnitude();
    if (speed <= 0.0f || body.kinematic_) {
        return;
    }
    // The move's speed does not stay in the body, and what blocked it does not throw it back.
    body.driveVelocity_ = Vector3::Zero();
    body.body_->setCcdMotionThreshold(0.0f);
    const Vector3 along = drive / speed;
    const Vector3 result = body.Velocity();
    const float resultAlong = Vector3::Dot(result, along);
    const float ownAlong = Vector3::Dot(body.ownVelocity_, along);
    // Say the drive was 5 and the body's own speed along it 1. Unhindered, the result is 6 and
    // max(1, min(1, 6)) keeps 1. Stopped by a wall, the result is 0 and max(-5, min(1, 0)) keeps 0
    // instead of throwing the body back at -5. Struck from behind to 10, it keeps 5.
    const float kept = std::max(resultAlong - speed, std::min(ownAlong, resultAlong));
    // Changes only the part along the move; sideways speed from the step stays.
    body.body_->setLinearVelocity(ToBt(result + along * (kept - resultAlong)));
}

void PhysicsWorld::ApplyMoves(float seconds) {
    for (Rigidbody* body : bodies_) {
        body->stepVelocity_ = body->Velocity();
        // The start pose for interpolation must be saved before a move target overwrites the
        // transform.
        if (body->interpolation_ == RigidbodyInterpolation::Interpolate) {
            body->previousPosition_ = body->GetTransform().Position();
            body->previousRotation_ = body->GetTransform().Rotation();
        }
        if (!body->hasMoveTarget_ && !body->hasRotateTarget_) {
            continue;
        }
        Transform& t = body->GetTransform();
        const Vector3 position = body->hasMoveTarget_ ? body->moveTarget_ : t.Position();
        const Quaternion rotation = body->hasRotateTarget_ ? body->rotateTarget_ : t.Rotation();
        body->hasMoveTarget_ = false;
        body->hasRotateTarget_ = false;
        if (body->kinematic_ && body->inBullet_ && seconds > 0.0f) {
            // The solver pushes dynamic bodies out of the way at the speed of the move.
            body->body_->setLinearVelocity(ToBt((position - t.Position()) / seconds));
        }
        t.SetPositionAndRotation(position, rotation);
        TeleportBody(*body);
        // TeleportBody noted this move as a drive. ApplyDrives has already run, so a flag left set
        // would turn the finished move into a velocity in the next step.
        body->driven_ = false;
        engine_.DropChange(*body);
    }
}

void PhysicsWorld::WriteBack() {
    written_.clear();
    for (Rigidbody* body : bodies_) {
        btRigidBody& rb = *body->body_;
        if (!body->inBullet_) {
            continue;
        }
        if (body->kinematic_) {
            // The speed belonged to this step's move; left in place, it would carry over into a
            // step without one.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            continue;
        }
        // Comes before the activity test, so that a body that has just fallen asleep also sheds
        // its drive speed.
        EndDrive(*body);
        if (!rb.isActive()) {
            continue;
        }
        WritePose(*body);
        written_.push_back(body);
    }
    // A body under another body (a ragdoll's limb) that was written before the one above it moved along
    // with it: it goes back to its own pose, deepest last, until none has moved.
    for (bool moved = true; moved;) {
        // With a limb, its parent and the root listed in that order, the first pass rewrites limb
        // and parent, the second the limb again, and the third finds nothing moved and ends the
        // loop.
        moved = false;
        for (Rigidbody* body : written_) {
            if (body->GetTransform().PoseVersion() != body->syncedVersion_) {
                WritePose(*body);
                moved = true;
            }
        }
    }
}

void PhysicsWorld::WritePose(Rigidbody& body) {
    const btTransform& pose = body.body_->getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    Transform& t = body.GetTransform();
    engine_.SetQuietObject(&body.GetGameObject());
    // Undoes the centre offset: with a centre of (0, 1, 0), no turn and a Bullet origin at y = 3,
    // the transform lands at y = 2.
    t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * body.center_, rotation);
    engine_.SetQuietObject(nullptr);
    // Recording the versions after the write keeps the next sync from taking it for a move from
    // outside.
    body.syncedVersion_ = t.PoseVersion();
    for (Collider* collider : body.solids_) {
        collider->syncedVersion_ = collider->GetTransform().PoseVersion();
        if (&collider->GetGameObject() != &body.GetGameObject()) {
            engine_.DropChange(*collider);
        }
    }
}

// Runs after WriteBack, so the version noted is that of the finished step's pose.
void PhysicsWorld::MarkStepPoses() {
    for (Rigidbody* body : bodies_) {
        if (body->interpolation_ == RigidbodyInterpolation::Interpolate) {
            body->previousVersion_ = body->GetTransform().PoseVersion();
        }
    }
}

// The order matters: drives are applied before move targets, because those go through TeleportBody
// as well, and joints connect after both, so that they take hold at the bodies' latest places.
void PhysicsWorld::Simulate(float seconds) {
    SyncTransforms();
    ApplyDrives(seconds);
    ApplyMoves(seconds);
    ConnectJoints();
    // Zero substeps makes Bullet advance once by exactly the given time instead of splitting it
    // into its own fixed steps.
    world_->stepSimulation(seconds, 0);
    BreakJoints();
    WriteBack();
    MarkStepPoses();
    ScanContacts();
    // Delivery follows the write-back and the joint breaking, so that receivers find the step's
    // results in place.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        Deliver(events_[i]);
    }
    events_.clear();
}

// ---- joints --------------------------------------------------------------------------------------

void PhysicsWorld::Add(Joint& joint) {
    joints_.push_back(&joint);
}

void PhysicsWorld::Remove(Joint& joint) {
    // Keeps the order of the other joints and does nothing for one that is not listed.
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

void PhysicsWorld::ConnectJoints() {
    for (Joint* joint : joints_) {
        // A joint that could not connect is tried again in each step until its bodies are in
        // Bullet.
        if (!joint->IsHolding()) {
            joint->Connect();
        }
    }
}

void PhysicsWorld::BreakJoints() {
    for (Joint* joint : joints_) {
        if (joint->Broken()) {
            joint->Release();
            // Keeps Connect from taking hold again while the joint waits to be destroyed.
            joint->broken_ = true;
            Object::Destroy(joint);
        }
    }
}

} // namespace engine
