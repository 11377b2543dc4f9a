#pragma once

// The rules for which collision objects meet and which ones a query sees, for the physics sources only.

#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// The engine's record of a collision object.
inline const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<const PhysicsProxy*>(object->getUserPointer());
}

/// Whether two collision objects may touch: never parts of one body, only layers the matrix lets meet,
/// never two static objects, and two solids only when one of them is moved by the solver.
inline bool Meet(const PhysicsProxy& a, const PhysicsProxy& b) {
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

/// Bullet's broadphase asks it which pairs to consider.
class PhysicsFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        return a != nullptr && b != nullptr && Meet(*a, *b);
    }
};

/// What one query sees: colliders on the layers of its mask, triggers unless it ignores them. Every
/// query callback asks it twice, cheaply per broadphase object and exactly per hit collider.
struct QueryFilter {
    const PhysicsWorld* world = nullptr;
    int layerMask = 0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;

    /// Whether any collider of the broadphase object may be seen.
    bool Wants(const btBroadphaseProxy* proxy) const {
        const PhysicsProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p != nullptr && (p->queryLayers & static_cast<std::uint32_t>(layerMask)) != 0 &&
               !(p->trigger && triggers == QueryTriggerInteraction::Ignore);
    }
    /// The collider hit at a child shape of an object, or null when the query does not see it.
    Collider* Take(const btCollisionObject* object, int childIndex) const {
        Collider* collider = world->ColliderOf(object, childIndex);
        return world->Accepts(collider, layerMask, triggers) ? collider : nullptr;
    }
};

} // namespace engine
