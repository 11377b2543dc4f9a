/*
 * Steers an object along the navigation mesh by keeping a Detour path corridor, which holds the
 * agent's polygon, its position and the polygons to its goal. SetDestination fills the corridor;
 * each Update picks a wanted velocity from the next corner and the distance left, moves the
 * corridor, and copies the resulting point to next_ and, if asked, to the transform. Polygon
 * references are valid for one mesh generation, so the methods that move or plan call Place first,
 * which finds the polygon again after a rebuild. Warp does that search itself, around its new
 * position.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

namespace {

// Detour can be configured for 64-bit references, which the 32-bit return type of NearestPoly
// would cut short.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "NavMeshAgent keeps 32-bit polygon references");

// Sizes both the corridor and the findPath buffer. A path with more polygons is cut off, so it
// ends short of the goal and counts as partial.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 32;

} // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(kMaxPath);
}

// Defined here because the header only forward-declares dtPathCorridor, and unique_ptr needs the
// full type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    // The world counts up from 0, so this value matches no real generation and the next Place
    // searches afresh. hasPath_ is kept, so a path from before is planned again.
    generation_ = ~0ull;
    next_ = GetTransform().Position();
}

bool NavMeshAgent::IsOnNavMesh() const {
    NavMeshWorld& world = NavMeshWorld::Get();
    return world.Query() != nullptr && generation_ == world.Generation();
}

// The mesh polygon under or near a point (0 when there is none), with the nearest point on it.
std::uint32_t NavMeshAgent::NearestPoly(Vector3 position, Vector3& nearest) const {
    NavMeshWorld& world = NavMeshWorld::Get();
    dtNavMeshQuery* query = world.Query();
    dtPolyRef ref = 0;
    const Vector3 extents = world.AgentExtents();
    // Without a mesh the result stays 0 and nearest is left as the caller passed it.
    if (query != nullptr) {
        query->findNearestPoly(&position.x, &extents.x, &world.Filter(NavMesh::kAllAreas), &ref, &nearest.x);
    }
    return ref;
}

// Finds the agent's polygon again after enabling or a rebuild of the mesh, and re-plans its path.
bool NavMeshAgent::Place() {
    NavMeshWorld& world = NavMeshWorld::Get();
    // A generation is stored only after a polygon was found, and dropping a mesh raises the
    // world's count. Equal numbers therefore mean the mesh is still there, which is why callers
    // use the query without a null check once Place succeeds.
    if (generation_ == world.Generation()) {
        return true;
    }
    const Vector3 position = GetTransform().Position();
    Vector3 nearest;
    const dtPolyRef ref = NearestPoly(position, nearest);
    if (ref == 0) {
        // Placing is tried again on every call, so the flag keeps a stranded agent from logging
        // each frame; it is cleared once a place is found.
        if (!warnedOffMesh_) {
            warnedOffMesh_ = true;
            Log::Format(LogLevel::Warning, "NavMeshAgent on {}: no navigation mesh near ({}, {}, {})", Name(),
                        position.x, position.y, position.z);
        }
        return false;
    }
    warnedOffMesh_ = false;
    // Must be set before SetDestination below, which calls Place again and would otherwise recurse
    // without end.
    generation_ = world.Generation();
    corridor_->reset(ref, &nearest.x);
    next_ = nearest;
    if (hasPath_) {
        SetDestination(destination_);
    }
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!Place()) {
        return false;
    }
    NavMeshWorld& world = NavMeshWorld::Get();
    dtNavMeshQuery* query = world.Query();
    const dtQueryFilter& filter = world.Filter(NavMesh::kAllAreas);
    const Vector3 extents = world.AgentExtents();
    dtPolyRef end = 0;
    Vector3 goal;
    // The search box is the agent's, so a target farther from the mesh than that finds no polygon
    // and the call fails, leaving the earlier path as it was.
    query->findNearestPoly(&target.x, &extents.x, &filter, &end, &goal.x);
    if (end == 0) {
        return false;
    }
    dtPolyRef path[kMaxPath];
    int count = 0;
    query->findPath(corridor_->getFirstPoly(), end, corridor_->getPos(), &goal.x, &filter, path, &count,
                    kMaxPath);
    if (count == 0) {
        status_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    status_ = NavMeshPathStatus::PathComplete;
    // When the end polygon was not reached, the goal moves to the point of the last polygon
    // closest to the target. destination_ takes that point, so a later re-plan aims there.
    if (path[count - 1] != end) {
        status_ = NavMeshPathStatus::PathPartial;
        query->closestPointOnPoly(path[count - 1], &target.x, &goal.x, nullptr);
    }
    corridor_->setCorridor(&goal.x, path, count);
    destination_ = goal;
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::Zero();
    // Off the mesh the corridor's references belong to another generation, so it is left for Place
    // to reset.
    if (IsOnNavMesh()) {
        corridor_->reset(corridor_->getFirstPoly(), &next_.x);
    }
}

int NavMeshAgent::Corners(float* corners, unsigned char* flags, int max) const {
    NavMeshWorld& world = NavMeshWorld::Get();
    // Bounds max: callers may ask for at most kMaxCorners, with three floats and one flag of room
    // per corner.
    dtPolyRef polys[kMaxCorners];
    return corridor_->findCorners(corners, flags, polys, max, world.Query(),
                                  &world.Filter(NavMesh::kAllAreas));
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasPath_ || !IsOnNavMesh()) {
        return 0.0f;
    }
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    const int count = Corners(corners, flags, kMaxCorners);
    float distance = 0.0f;
    Vector3 from = next_;
    // Adds up the legs from the agent through each corner: legs of 3 and 4 give 7, even if the
    // goal is 5 away in a straight line.
    for (int i = 0; i < count; ++i) {
        const Vector3 to{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
        distance += Vector3::Distance(from, to);
        from = to;
    }
    // A full buffer without the end flag means more corners follow, so the length is unknown.
    // Infinity makes Update walk on at full speed, as its limits take the minimum.
    if (count == kMaxCorners && (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) {
        return std::numeric_limits<float>::infinity();
    }
    return distance;
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
    if (!Place()) {
        return;
    }
    NavMeshWorld& world = NavMeshWorld::Get();
    // The move slides along the mesh and stops at its borders, so the point read back may fall
    // short of the one asked for.
    corridor_->movePosition(&position.x, world.Query(), &world.Filter(NavMesh::kAllAreas));
    next_ = Vector3{corridor_->getPos()[0], corridor_->getPos()[1], corridor_->getPos()[2]};
    if (updatePosition_) {
        GetTransform().SetPosition(next_);
    }
}

bool NavMeshAgent::Warp(Vector3 position) {
    Vector3 nearest;
    const dtPolyRef ref = NearestPoly(position, nearest);
    if (ref == 0) {
        return false;
    }
    // Marks the agent as placed, so the next Place does not search again. Nothing has been changed
    // before this if no polygon was near.
    generation_ = NavMeshWorld::Get().Generation();
    hasPath_ = false;
    velocity_ = Vector3::Zero();
    corridor_->reset(ref, &nearest.x);
    next_ = nearest;
    GetTransform().SetPosition(next_);
    return true;
}

void NavMeshAgent::Update() {
    const float dt = Time::DeltaTime();
    // A zero time step would also divide by zero in the speed limit below.
    if (dt <= 0.0f || !Place()) {
        return;
    }
    NavMeshWorld& world = NavMeshWorld::Get();
    dtNavMeshQuery* query = world.Query();
    const dtQueryFilter& filter = world.Filter(NavMesh::kAllAreas);
    Transform& t = GetTransform();
    // next_ was written to the transform last time, so a larger gap than rounding explains came
    // from outside.
    if (updatePosition_ && Vector3::Distance(t.Position(), next_) > 1e-4f) {
        // Someone moved the transform: the agent follows it along the mesh.
        const Vector3 moved = t.Position();
        corridor_->movePosition(&moved.x, query, &filter);
        next_ = Vector3{corridor_->getPos()[0], corridor_->getPos()[1], corridor_->getPos()[2]};
    }

    Vector3 desired = Vector3::Zero();
    if (hasPath_ && !stopped_) {
        float corners[3 * 2];
        unsigned char flags[2];
        // Two corners are enough, as only the first is steered to; the distance left comes from
        // its own, longer query.
        const int count = Corners(corners, flags, 2);
        const float remaining = RemainingDistance();
        if (count > 0 && remaining > stoppingDistance_ + 1e-3f) {
            const Vector3 corner{corners[0], corners[1], corners[2]};
            const Vector3 toCorner = corner - next_;
            // Brake so as to stop at the stopping distance.
            const float brake =
                std::sqrt(2.0f * acceleration_ * std::max(remaining - stoppingDistance_, 0.0f));
            const float magnitude = toCorner.Magnitude();
            // Standing on the corner gives no direction, and dividing by the length would fail.
            if (magnitude > 1e-5f) {
                // The lowest of three limits wins. With acceleration 8 and 0.25 left, brake is
                // sqrt(2 * 8 * 0.25) = 2, below the default speed of 3.5; with 1 left it is 4, so
                // the speed holds. The last limit keeps one frame from overshooting the stopping
                // distance.
                desired =
                    toCorner / magnitude * std::min({speed_, brake, (remaining - stoppingDistance_) / dt});
            }
        }
    }
    // Velocity changes by at most acceleration times the step, 0.16 for 8 and 0.02 s. A stopped or
    // arrived agent has a zero wish, so it slows down rather than halting at once.
    velocity_ = Vector3::MoveTowards(velocity_, desired, acceleration_ * dt);
    const Vector3 target = next_ + velocity_ * dt;
    corridor_->movePosition(&target.x, query, &filter);
    next_ = Vector3{corridor_->getPos()[0], corridor_->getPos()[1], corridor_->getPos()[2]};
    if (updatePosition_) {
        t.SetPosition(next_);
    }
    // Height is left out so that the agent stays upright on slopes. The squared threshold equals a
    // speed of 0.01, below which the heading is too uncertain to turn to.
    const Vector3 flat{velocity_.x, 0.0f, velocity_.z};
    if (updateRotation_ && flat.SqrMagnitude() > 1e-4f) {
        t.SetRotation(
            Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(flat), angularSpeed_ * dt));
    }
}

} // namespace engine
