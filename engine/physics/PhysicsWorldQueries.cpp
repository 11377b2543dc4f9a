/*
 * Answers ray casts, sphere casts and overlap tests by running Bullet queries with callback
 * objects that live on the stack. Each public call syncs transforms first, then fills a filter
 * with the layer mask and trigger choice. Bullet asks the callback's needsCollision before testing
 * an object closely, then reports hits to addSingleResult, where the filter turns the Bullet
 * object and child index into a Collider or rejects it. Casts work in fractions of the ray's
 * length, which the public methods turn into distances at the end.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Rays of unlimited length end here: Bullet needs an end point, and a longer ray loses precision.
constexpr float kRayLimit = 10000.0f;

} // namespace

// The mask is shifted as unsigned because masks such as the default one are negative as int. That
// default, 0xFFFFFFFB, shifted right by 2 ends in a 0 bit, so layer 2 is refused. Only Ignore
// leaves triggers out; UseGlobal and Collide both admit them.
bool PhysicsWorld::Accepts(const Collider* collider, int layerMask, QueryTriggerInteraction triggers) const {
    return collider != nullptr && ((static_cast<std::uint32_t>(layerMask) >> collider->layer_) & 1u) != 0 &&
           !(collider->trigger_ && triggers == QueryTriggerInteraction::Ignore);
}

namespace {

// Which child shape of a compound was hit (-1 for a single shape).
int ShapeIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info != nullptr ? info->m_triangleIndex : -1;
}

// Only the rotation is applied, since a normal is a direction and must not pick up the object's
// position.
btVector3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
}

// A hit on a collider at a point, with the surface normal in world space.
RaycastHit HitOn(Collider* collider, const btCollisionObject& object, const btVector3& normal,
                 bool normalInWorldSpace, const btVector3& point) {
    // The distance stays 0 here: only the caller knows the length that a fraction has to be
    // multiplied by.
    RaycastHit hit;
    hit.point = FromBt(point);
    hit.normal = FromBt(WorldNormal(object, normal, normalInWorldSpace).normalized());
    hit.collider = collider;
    return hit;
}

// Keeps the nearest hit of a sweep. Bullet drops candidates at or beyond m_closestHitFraction, so
// lowering it with each accepted hit means a later report is nearer and may overwrite the earlier
// one. After a hit at 0.4, one at 0.25 replaces it and one at 0.6 is not reported.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    bool found = false;
    RaycastHit hit;
    float fraction = 1.0f;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = filter.Take(result.m_hitCollisionObject, ShapeIndex(result.m_localShapeInfo));
        // A rejected hit leaves the fraction as it was, so it can't hide an accepted collider
        // behind it.
        if (collider == nullptr) {
            return m_closestHitFraction;
        }
        found = true;
        fraction = result.m_hitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = HitOn(collider, *result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace,
                    result.m_hitPointLocal);
        return result.m_hitFraction;
    }
};

// Gathers each touched collider once. Bullet reports contact points, not objects, so one collider
// can come up several times.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query = nullptr;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // A positive distance is a gap: Bullet also makes contact points for shapes that are close
        // but not yet touching.
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        // Bullet may put the query object on either side of the pair, so the other side and its
        // index are picked by comparing pointers.
        const bool queryFirst = wrap0->getCollisionObject() == query;
        Collider* collider = queryFirst ? filter.Take(wrap1->getCollisionObject(), index1)
                                        : filter.Take(wrap0->getCollisionObject(), index0);
        if (collider != nullptr && std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        return 0;
    }
};

} // namespace

// A ray cast's hits, the nearest only unless all are asked for.
struct RayQuery : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool all = false;
    std::vector<std::pair<float, RaycastHit>> hits; // fraction, hit; every hit when all
    bool found = false;
    RaycastHit closest; // the nearest hit when not all: a single cast keeps off the heap
    float closestFraction = 1.0f;
    btVector3 from, to;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = filter.Take(result.m_collisionObject, ShapeIndex(result.m_localShapeInfo));
        if (collider == nullptr) {
            return m_closestHitFraction;
        }
        // A ray result carries no hit point, so it is found from the fraction along the ray. This
        // is why from and to must be set before the test runs.
        const RaycastHit hit = HitOn(collider, *result.m_collisionObject, result.m_hitNormalLocal,
                                     normalInWorldSpace, from.lerp(to, result.m_hitFraction));
        m_collisionObject = result.m_collisionObject;
        // With all set, the closest fraction stays at 1, so Bullet doesn't shorten the ray and
        // goes on reporting hits behind this one.
        if (all) {
            hits.push_back({result.m_hitFraction, hit});
            return m_closestHitFraction;
        }
        found = true;
        closest = hit;
        closestFraction = result.m_hitFraction;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }
};

// Runs the ray and returns the length used, which callers multiply by a hit's fraction. A cast of
// 50 units with a hit at 0.3 gives a distance of 15. For rejected input it returns 0 and leaves
// the query without hits, so callers need no separate check.
float PhysicsWorld::CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, RayQuery& query) {
    SyncTransforms();
    // The limit is on the squared length, so directions shorter than about 1e-6 are refused before
    // they are normalized. The negated comparison also turns away a NaN distance.
    if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0.0f)) {
        return 0.0f;
    }
    const Vector3 unit = Vector3::Normalize(direction);
    const float length = std::min(maxDistance, kRayLimit);
    query.filter = {this, layerMask, triggers};
    query.from = ToBt(origin);
    query.to = ToBt(origin + unit * length);
    world_->rayTest(query.from, query.to, query);
    return length;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    RayQuery query;
    const float length = CastRay(origin, direction, maxDistance, layerMask, triggers, query);
    if (!query.found) {
        return false;
    }
    if (hit != nullptr) {
        *hit = query.closest;
        hit->distance = query.closestFraction * length;
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    RayQuery query;
    query.all = true;
    const float length = CastRay(origin, direction, maxDistance, layerMask, triggers, query);
    // Bullet reports hits in the order it visits objects, not along the ray. All fractions share
    // one length, so sorting by fraction sorts by distance; the order of equal ones is not fixed.
    std::sort(query.hits.begin(), query.hits.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<RaycastHit> hits;
    hits.reserve(query.hits.size());
    for (auto& [fraction, hit] : query.hits) {
        hit.distance = fraction * length;
        hits.push_back(hit);
    }
    return hits;
}

// Sweeps a sphere and reports the nearest hit. The distance is how far the sphere's centre
// travelled, not how far away the touched point is: a sphere of radius 0.5 sent straight at a wall
// 10 units away stops at about 9.5, while the hit point lies on the wall.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    SyncTransforms();
    // A radius of 0 is allowed; a negative or NaN radius gives no hit.
    if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0.0f) || !(radius >= 0.0f)) {
        return false;
    }
    const Vector3 unit = Vector3::Normalize(direction);
    const float length = std::min(maxDistance, kRayLimit);
    btSphereShape sphere(radius);
    SweepQuery query;
    query.filter = {this, layerMask, triggers};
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

// Tests an object that is never added to the world. Its shape and transform must be set
// beforehand, and both need to live only until this call returns.
std::vector<Collider*> PhysicsWorld::Overlap(btCollisionObject& object, int layerMask,
                                             QueryTriggerInteraction triggers) {
    OverlapQuery query;
    query.query = &object;
    query.filter = {this, layerMask, triggers};
    world_->contactTest(&object, query);
    // A member of a local is not moved on return by itself, so without the move the list would be
    // copied.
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
    // Bullet's usual margin of 0.04 can be thicker than a thin box, so it is capped at a fifth of
    // the smallest half extent. Half extents of 1, 0.05 and 1 give 0.01, while a box of 1, 1 and 1
    // keeps 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({std::fabs(halfExtents.x), std::fabs(halfExtents.y),
                                                   std::fabs(halfExtents.z)})));
    btCollisionObject object;
    object.setCollisionShape(&box);
    object.setWorldTransform(ToBt(center, orientation));
    return Overlap(object, layerMask, triggers);
}

} // namespace engine
