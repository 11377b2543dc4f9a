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
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Surfaces closer than this count as touching.
constexpr float kContactOffset = 0.01f;
// Rays of unlimited length end here: Bullet needs an end point, and a longer ray loses precision.
constexpr float kRayLimit = 10000.0f;
// Bodies slower than these for the deactivation time fall asleep.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
constexpr float kDeactivationSeconds = 0.5f;

std::uint64_t PairKey(std::uint32_t lowerId, std::uint32_t higherId) {
    return (static_cast<std::uint64_t>(lowerId) << 32) | higherId;
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Whether two collision objects may touch: never parts of one body, only layers the matrix lets meet,
// never two static objects, and two solids only when one of them is moved by the solver.
bool Meet(const PhysicsProxy& a, const PhysicsProxy& b) {
    if (a.body != nullptr && a.body == b.body) {
        return false;
    }
    if ((a.mask & b.layers) == 0 || (b.mask & a.layers) == 0) {
        return false;
    }
    if (a.body == nullptr && b.body == nullptr) {
        return false;
    }
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<const PhysicsProxy*>(object->getUserPointer());
}

bool QueryWants(const btBroadphaseProxy* proxy, int layerMask, QueryTriggerInteraction triggers) {
    const PhysicsProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return p != nullptr && (p->queryLayers & static_cast<std::uint32_t>(layerMask)) != 0 &&
           !(p->trigger && triggers == QueryTriggerInteraction::Ignore);
}

template <typename F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in a physics callback");
    }
}

} // namespace

class PhysicsFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        return a != nullptr && b != nullptr && Meet(*a, *b);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    static std::once_flag deactivation;
    std::call_once(deactivation, [] { gDeactivationTime = kDeactivationSeconds; });
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    layerMasks_.fill(~0u);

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
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(hook_);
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

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current()->GetService<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindService<PhysicsWorld>() : nullptr;
}

// ---- layers and settings --------------------------------------------------------------------------

int PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < 32; ++layer) {
        if (layerNames_[layer] == name) {
            return layer;
        }
    }
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    return layer >= 0 && layer < 32 ? layerNames_[layer] : std::string();
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Format(LogLevel::Warning, "Physics: layer {} is not between 0 and 31", layer);
        return;
    }
    layerNames_[layer] = std::move(name);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Format(LogLevel::Warning, "Physics: layers {} and {} are not both between 0 and 31", a, b);
        return;
    }
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    for (Collider* collider : colliders_) {
        if (collider->layer_ == a || collider->layer_ == b) {
            MarkDirty(*collider);
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return false;
    }
    return (layerMasks_[a] & (1u << b)) == 0;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (Rigidbody* body : bodies_) {
        if (body->useGravity_ && !body->kinematic_) {
            body->body_->setGravity(ToBt(gravity));
        }
    }
}

// ---- registration ---------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::NearestBody(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        if (Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>()) {
            if (body->index_ >= 0) {
                return body;
            }
        }
    }
    return nullptr;
}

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
    collider.id_ = ++lastColliderId_;
    collider.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
    Attach(collider, NearestBody(collider));
    MarkDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.id_ == 0) {
        return;
    }
    TakeOut(collider);
    Collider* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
    collider.index_ = -1;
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
    if (body.dirty_) {
        dirtyBodies_.erase(std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &body));
        body.dirty_ = false;
    }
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
        world_->removeRigidBody(body.body_.get());
        body.inBullet_ = false;
    }
}

// ---- building -------------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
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
}

void PhysicsWorld::PlaceOwnObject(Collider& collider) {
    collider.object_->setWorldTransform(ToBt(collider.WorldCenter(), collider.GetTransform().Rotation()));
}

void PhysicsWorld::Rebuild(Collider& collider) {
    const Transform& t = collider.GetTransform();
    collider.layer_ = collider.GetGameObject().Layer();
    collider.shapeScale_ = Abs(t.LossyScale());
    collider.syncedVersion_ = t.PoseVersion();
    collider.shape_ = collider.MakeShape(collider.shapeScale_);
    if (collider.shape_ == nullptr || !collider.NeedsOwnObject()) {
        return;
    }
    if (collider.object_ == nullptr) {
        collider.object_ = std::make_unique<btCollisionObject>();
        collider.object_->setUserPointer(&collider.proxy_);
    }
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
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
    RefreshProxy(collider);
    PlaceOwnObject(collider);
    world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    collider.inBullet_ = true;
}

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
    const Vector3 frame = t.Position() + rotation * body.center_;
    const Quaternion inverse = Quaternion::Inverse(rotation);
    for (Collider* collider : body.solids_) {
        collider->bodyOffset_ = inverse * (collider->WorldCenter() - frame);
        collider->bodyRotation_ = inverse * collider->GetTransform().Rotation();
        collider->syncedVersion_ = collider->GetTransform().PoseVersion();
    }

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = body.emptyShape_.get();
    if (body.solids_.size() == 1 && body.solids_[0]->bodyOffset_.SqrMagnitude() < 1e-10f &&
        body.solids_[0]->bodyRotation_ == Quaternion::Identity()) {
        shape = body.solids_[0]->shape_.get();
    } else if (!body.solids_.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids_.size()));
        for (Collider* collider : body.solids_) {
            compound->addChildShape(ToBt(collider->bodyOffset_, collider->bodyRotation_),
                                    collider->shape_.get());
        }
        shape = compound.get();
    }
    rb.setCollisionShape(shape);
    body.compound_ = std::move(compound);

    if (body.kinematic_) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(body.mass_, body.mass_, body.mass_);
        if (!body.solids_.empty()) {
            shape->calculateLocalInertia(body.mass_, inertia);
        }
        rb.setMassProps(body.mass_, inertia);
    }
    rb.updateInertiaTensor();
    const bool gravity = body.useGravity_ && !body.kinematic_;
    rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
    const btTransform pose = ToBt(frame, rotation);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    body.syncedVersion_ = t.PoseVersion();

    PhysicsProxy& p = body.proxy_;
    p.layers = 0;
    p.mask = 0;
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

    world_->addRigidBody(&rb);
    body.inBullet_ = true;
    rb.activate(true);
    // Triggers riding on the body follow its kinematic and detection state.
    for (Collider* collider : body.colliders_) {
        if (collider->trigger_ && collider->inBullet_) {
            RefreshProxy(*collider);
        }
    }
}

// ---- syncing --------------------------------------------------------------------------------------

bool PhysicsWorld::BodyFrameChanged(const Rigidbody& body, const Collider& collider) const {
    const Transform& t = body.GetTransform();
    const Quaternion inverse = Quaternion::Inverse(t.Rotation());
    const Vector3 frame = t.Position() + t.Rotation() * body.center_;
    const Vector3 offset = inverse * (collider.WorldCenter() - frame);
    const Quaternion rotation = inverse * collider.GetTransform().Rotation();
    return (offset - collider.bodyOffset_).SqrMagnitude() > 1e-8f || !(rotation == collider.bodyRotation_);
}

void PhysicsWorld::CheckCollider(Collider& collider) {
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
    if (version == body.syncedVersion_ || !body.inBullet_) {
        return;
    }
    body.syncedVersion_ = version;
    const btTransform pose = ToBt(t.Position() + t.Rotation() * body.center_, t.Rotation());
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    body.body_->activate(true);
    world_->updateSingleAabb(body.body_.get());
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    for (Rigidbody* body : bodies_) {
        TeleportBody(*body);
    }
    for (Collider* collider : colliders_) {
        CheckCollider(*collider);
    }
    Flush();
}

void PhysicsWorld::ApplyMoves(float seconds) {
    for (Rigidbody* body : bodies_) {
        body->stepVelocity_ = body->Velocity();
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
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        btRigidBody& rb = *body->body_;
        if (!body->inBullet_) {
            continue;
        }
        if (body->kinematic_) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            continue;
        }
        if (!rb.isActive()) {
            continue;
        }
        const btTransform& pose = rb.getWorldTransform();
        const Quaternion rotation = FromBt(pose.getRotation());
        Transform& t = body->GetTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * body->center_, rotation);
        body->syncedVersion_ = t.PoseVersion();
        for (Collider* collider : body->solids_) {
            collider->syncedVersion_ = collider->GetTransform().PoseVersion();
        }
    }
}

void PhysicsWorld::Simulate(float seconds) {
    SyncTransforms();
    ApplyMoves(seconds);
    world_->stepSimulation(seconds, 0);
    WriteBack();
    ScanContacts();
    for (std::size_t i = 0; i < events_.size(); ++i) {
        Deliver(events_[i]);
    }
    events_.clear();
}

// ---- contacts -------------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const PhysicsProxy* proxy = ProxyOf(object);
    if (proxy == nullptr) {
        return nullptr;
    }
    if (proxy->collider != nullptr) {
        return proxy->collider;
    }
    return proxy->body != nullptr ? proxy->body->SolidAt(childIndex) : nullptr;
}

bool PhysicsWorld::PairAsleep(const TrackedPair& pair) const {
    auto awake = [](const Collider* c) {
        return c->body_ != nullptr && c->body_->inBullet_ && c->body_->body_->isActive();
    };
    return !awake(pair.a) && !awake(pair.b);
}

bool PhysicsWorld::PairAllowed(const TrackedPair& pair) const {
    auto proxy = [](const Collider* c) -> const PhysicsProxy& {
        return c->NeedsOwnObject() ? c->proxy_ : c->body_->proxy_;
    };
    const bool present = (pair.a->NeedsOwnObject() ? pair.a->inBullet_ : pair.a->body_->inBullet_) &&
                         (pair.b->NeedsOwnObject() ? pair.b->inBullet_ : pair.b->body_->inBullet_);
    return present && Meet(proxy(pair.a), proxy(pair.b));
}

bool PhysicsWorld::IsTracked(const TrackedPair& pair) const {
    auto it = std::lower_bound(tracked_.begin(), tracked_.end(), pair.key,
                               [](const TrackedPair& p, std::uint64_t key) { return p.key < key; });
    return it != tracked_.end() && it->key == pair.key && it->a == pair.a && it->b == pair.b &&
           it->trigger == pair.trigger;
}

void PhysicsWorld::ScanContacts() {
    points_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            if (p.getDistance() > kContactOffset) {
                continue;
            }
            Collider* a = ColliderOf(manifold->getBody0(), p.m_index0);
            Collider* b = ColliderOf(manifold->getBody1(), p.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            if (a->id_ > b->id_) {
                std::swap(a, b);
                normal = -normal;
            }
            points_.push_back({PairKey(a->id_, b->id_), a, b, a->trigger_ || b->trigger_,
                               FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                               p.getDistance(), p.getAppliedImpulse()});
        }
    }
    std::sort(points_.begin(), points_.end(),
              [](const PointEntry& x, const PointEntry& y) { return x.key < y.key; });

    nextTracked_.clear();
    events_.clear();
    auto ended = [this](const TrackedPair& old) {
        // Sleeping pairs keep touching without a fresh manifold.
        if (PairAsleep(old) && PairAllowed(old)) {
            nextTracked_.push_back(old);
        } else {
            events_.push_back({Phase::Exit, old, 0, 0});
        }
    };
    std::size_t j = 0;
    for (std::size_t start = 0; start < points_.size();) {
        std::size_t end = start + 1;
        while (end < points_.size() && points_[end].key == points_[start].key) {
            ++end;
        }
        const PointEntry& first = points_[start];
        const TrackedPair pair{first.key, first.a, first.b, first.trigger};
        const int firstPoint = static_cast<int>(start);
        const int count = static_cast<int>(end - start);
        while (j < tracked_.size() && tracked_[j].key < pair.key) {
            ended(tracked_[j++]);
        }
        if (j < tracked_.size() && tracked_[j].key == pair.key) {
            const TrackedPair old = tracked_[j++];
            if (old.trigger != pair.trigger) {
                events_.push_back({Phase::Exit, old, 0, 0});
                events_.push_back({Phase::Enter, pair, firstPoint, count});
            } else if (!PairAsleep(pair)) {
                events_.push_back({Phase::Stay, pair, firstPoint, count});
            }
        } else {
            events_.push_back({Phase::Enter, pair, firstPoint, count});
        }
        nextTracked_.push_back(pair);
        start = end;
    }
    while (j < tracked_.size()) {
        ended(tracked_[j++]);
    }
    tracked_.swap(nextTracked_);
}

void PhysicsWorld::EndContacts(Collider& collider) {
    std::vector<TrackedPair> ending;
    auto kept = std::remove_if(tracked_.begin(), tracked_.end(), [&](const TrackedPair& pair) {
        if (pair.a == &collider || pair.b == &collider) {
            ending.push_back(pair);
            return true;
        }
        return false;
    });
    tracked_.erase(kept, tracked_.end());
    for (const TrackedPair& pair : ending) {
        Deliver({Phase::Exit, pair, 0, 0});
    }
}

void PhysicsWorld::Deliver(const PairEvent& event) {
    for (bool sideA : {true, false}) {
        if (event.phase == Phase::Exit ? !(event.pair.a->IsAlive() && event.pair.b->IsAlive())
                                       : !IsTracked(event.pair)) {
            return;
        }
        DeliverSide(event, sideA);
    }
}

void PhysicsWorld::DeliverSide(const PairEvent& event, bool sideA) {
    Collider& self = sideA ? *event.pair.a : *event.pair.b;
    Collider& other = sideA ? *event.pair.b : *event.pair.a;
    const bool trigger = event.pair.trigger;
    std::uint32_t bit = 0;
    switch (event.phase) {
    case Phase::Enter:
        bit = trigger ? kTriggerEnter : kCollisionEnter;
        break;
    case Phase::Stay:
        bit = trigger ? kTriggerStay : kCollisionStay;
        break;
    case Phase::Exit:
        bit = trigger ? kTriggerExit : kCollisionExit;
        break;
    }
    GameObject* targets[2] = {&self.GetGameObject(), nullptr};
    if (self.body_ != nullptr && &self.body_->GetGameObject() != targets[0]) {
        targets[1] = &self.body_->GetGameObject();
    }

    Collision collision;
    bool built = false;
    auto build = [&] {
        built = true;
        collision.collider_ = &other;
        collision.rigidbody_ = other.body_;
        const float sign = sideA ? 1.0f : -1.0f;
        for (int i = event.firstPoint; i < event.firstPoint + event.pointCount; ++i) {
            const PointEntry& p = points_[i];
            collision.contacts_.push_back({p.point, p.normal * sign, p.separation, &self, &other});
            collision.impulse_ += p.normal * (sign * p.impulse);
        }
        auto velocity = [&](const Collider& c) {
            if (c.body_ == nullptr) {
                return Vector3::Zero();
            }
            return event.phase == Phase::Exit ? c.body_->Velocity() : c.body_->stepVelocity_;
        };
        collision.relativeVelocity_ = velocity(other) - velocity(self);
    };

    for (GameObject* target : targets) {
        if (target == nullptr || (target->ComponentCallbacks() & bit) == 0) {
            continue;
        }
        for (Component* component : target->Components()) {
            if ((component->CallbackMask() & bit) == 0 || !component->IsAlive()) {
                continue;
            }
            if (!trigger && !built) {
                build();
            }
            Guarded([&] {
                switch (bit) {
                case kTriggerEnter:
                    component->OnTriggerEnter(other);
                    break;
                case kTriggerStay:
                    component->OnTriggerStay(other);
                    break;
                case kTriggerExit:
                    component->OnTriggerExit(other);
                    break;
                case kCollisionEnter:
                    component->OnCollisionEnter(collision);
                    break;
                case kCollisionStay:
                    component->OnCollisionStay(collision);
                    break;
                default:
                    component->OnCollisionExit(collision);
                    break;
                }
            });
        }
    }
}

// ---- queries --------------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider* collider, int layerMask, QueryTriggerInteraction triggers) const {
    return collider != nullptr && ((static_cast<std::uint32_t>(layerMask) >> collider->layer_) & 1u) != 0 &&
           !(collider->trigger_ && triggers == QueryTriggerInteraction::Ignore);
}

namespace {

// Which child shape of a compound was hit (-1 for a single shape).
int ShapeIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info != nullptr ? info->m_triangleIndex : -1;
}

btVector3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
}

struct RayQuery : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world = nullptr;
    int layerMask = 0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool all = false;
    std::vector<std::pair<float, RaycastHit>> hits; // fraction, hit
    btVector3 from, to;
    std::function<Collider*(const btCollisionObject*, int)> colliderOf;
    std::function<bool(const Collider*)> accepts;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryWants(proxy, layerMask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = colliderOf(result.m_collisionObject, ShapeIndex(result.m_localShapeInfo));
        if (!accepts(collider)) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            WorldNormal(*result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, result.m_hitFraction));
        hit.normal = FromBt(normal.normalized());
        hit.collider = collider;
        m_collisionObject = result.m_collisionObject;
        if (all) {
            hits.push_back({result.m_hitFraction, hit});
            return m_closestHitFraction;
        }
        hits.assign(1, {result.m_hitFraction, hit});
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }
};

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    int layerMask = 0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool found = false;
    RaycastHit hit;
    float fraction = 1.0f;
    std::function<Collider*(const btCollisionObject*, int)> colliderOf;
    std::function<bool(const Collider*)> accepts;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryWants(proxy, layerMask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = colliderOf(result.m_hitCollisionObject, ShapeIndex(result.m_localShapeInfo));
        if (!accepts(collider)) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            WorldNormal(*result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        found = true;
        fraction = result.m_hitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit.point = FromBt(result.m_hitPointLocal);
        hit.normal = FromBt(normal.normalized());
        hit.collider = collider;
        return result.m_hitFraction;
    }
};

struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    int layerMask = 0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    std::vector<Collider*> found;
    std::function<Collider*(const btCollisionObject*, int)> colliderOf;
    std::function<bool(const Collider*)> accepts;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryWants(proxy, layerMask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        const bool queryFirst = wrap0->getCollisionObject() == query;
        Collider* collider = queryFirst ? colliderOf(wrap1->getCollisionObject(), index1)
                                        : colliderOf(wrap0->getCollisionObject(), index0);
        if (accepts(collider) && std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        return 0;
    }
};

} // namespace

std::vector<RaycastHit> PhysicsWorld::CastRay(Vector3 origin, Vector3 direction, float maxDistance,
                                              int layerMask, QueryTriggerInteraction triggers, bool all) {
    SyncTransforms();
    std::vector<RaycastHit> hits;
    if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0.0f)) {
        return hits;
    }
    const Vector3 unit = Vector3::Normalize(direction);
    const float length = std::min(maxDistance, kRayLimit);
    RayQuery query;
    query.layerMask = layerMask;
    query.triggers = triggers;
    query.all = all;
    query.from = ToBt(origin);
    query.to = ToBt(origin + unit * length);
    query.colliderOf = [this](const btCollisionObject* o, int i) {
        return ColliderOf(o, i);
    };
    query.accepts = [&](const Collider* c) {
        return Accepts(c, layerMask, triggers);
    };
    world_->rayTest(query.from, query.to, query);
    std::sort(query.hits.begin(), query.hits.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [fraction, hit] : query.hits) {
        hit.distance = fraction * length;
        hits.push_back(hit);
    }
    return hits;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) {
        return false;
    }
    if (hit != nullptr) {
        *hit = hits[0];
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, true);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    SyncTransforms();
    if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0.0f) || !(radius >= 0.0f)) {
        return false;
    }
    const Vector3 unit = Vector3::Normalize(direction);
    const float length = std::min(maxDistance, kRayLimit);
    btSphereShape sphere(radius);
    SweepQuery query;
    query.layerMask = layerMask;
    query.triggers = triggers;
    query.colliderOf = [this](const btCollisionObject* o, int i) {
        return ColliderOf(o, i);
    };
    query.accepts = [&](const Collider* c) {
        return Accepts(c, layerMask, triggers);
    };
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    world_->convexSweepTest(&sphere, from, to, query);
    if (!query.found) {
        return false;
    }
    if (hit != nullptr) {
        *hit = query.hit;
        hit->distance = query.fraction * length;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionObject& object, int layerMask,
                                             QueryTriggerInteraction triggers) {
    OverlapQuery query;
    query.query = &object;
    query.layerMask = layerMask;
    query.triggers = triggers;
    query.colliderOf = [this](const btCollisionObject* o, int i) {
        return ColliderOf(o, i);
    };
    query.accepts = [&](const Collider* c) {
        return Accepts(c, layerMask, triggers);
    };
    world_->contactTest(&object, query);
    return std::move(query.found);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    SyncTransforms();
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject object;
    object.setCollisionShape(&sphere);
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    return Overlap(object, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                int layerMask, QueryTriggerInteraction triggers) {
    SyncTransforms();
    btBoxShape box(ToBt(Abs(halfExtents)));
    box.setMargin(std::min(0.04f, 0.2f * std::min({std::fabs(halfExtents.x), std::fabs(halfExtents.y),
                                                   std::fabs(halfExtents.z)})));
    btCollisionObject object;
    object.setCollisionShape(&box);
    object.setWorldTransform(ToBt(center, orientation));
    return Overlap(object, layerMask, triggers);
}

} // namespace engine
