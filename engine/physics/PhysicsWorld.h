#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Collision;
struct RayQuery;
class Joint;
class Rigidbody;
struct PhysicsProxy;

/// The engine's physics world on Bullet: layer names and the layer collision matrix, bodies and
/// colliders, one simulation step inside every fixed step (after FixedUpdate), transform syncing both
/// ways, contact and trigger callbacks, and the queries. Game code reaches it through `Physics`.
class PhysicsWorld final : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    /// The current engine's world, made on first use.
    static PhysicsWorld& Get();
    /// The current engine's world, or null when there is none.
    static PhysicsWorld* Find();

    /// The layer number of a name, or -1.
    int NameToLayer(std::string_view name) const;
    /// A layer's name, or empty.
    std::string LayerToName(int layer) const;
    /// Names a layer; a number outside 0 to 31 is logged and ignored.
    void SetLayerName(int layer, std::string name);
    /// Makes two layers pass through each other, or meet again.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    /// True when the two layers pass through each other.
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// Gravity in metres per second squared.
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    /// The nearest hit along a ray; an infinite distance is cut at 10,000 units.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    /// Every hit along a ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    /// The nearest hit of a sphere swept along a ray.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers);
    /// The colliders touching or inside a sphere.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    /// The colliders touching or inside a box.
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                      int layerMask, QueryTriggerInteraction triggers);

    /// Dynamic bodies awake now: what a step costs grows with them.
    int AwakeDynamicBodyCount() const;

    /// Brings moved transforms and pending changes into the world; steps and queries do it first.
    void SyncTransforms();
    /// One simulation step of the given length, with its callbacks.
    void Simulate(float seconds);

private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;
    friend struct QueryFilter;

    void Add(Joint& joint);
    void Remove(Joint& joint);
    void ConnectJoints();
    void BreakJoints();

    struct TrackedPair {
        std::uint64_t key;
        Collider* a; // the collider with the lower id
        Collider* b;
        bool trigger;
    };
    struct PointEntry {
        Vector3 point;
        Vector3 normal; // towards a
        float separation;
        float impulse;
    };
    /// Points of one pair side by side in points_.
    struct PointRun {
        TrackedPair pair;
        int firstPoint;
        int pointCount;
    };
    enum class Phase { Enter, Stay, Exit };
    struct PairEvent {
        Phase phase;
        TrackedPair pair;
        int firstPoint;
        int pointCount;
    };

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkDirty(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkDirty(Rigidbody& body);

    Rigidbody* NearestBody(const Collider& collider) const;
    void Attach(Collider& collider, Rigidbody* body);
    void TakeOut(Collider& collider);
    void TakeOut(Rigidbody& body);
    void Flush();
    void Rebuild(Collider& collider);
    void Rebuild(Rigidbody& body);
    void RefreshProxy(Collider& collider);
    void PlaceOwnObject(Collider& collider);
    void CheckCollider(Collider& collider);
    void TeleportBody(Rigidbody& body);
    bool BodyFrameChanged(const Rigidbody& body, const Collider& collider) const;
    void ApplyDrives(float seconds);
    void EndDrive(Rigidbody& body);
    void ApplyMoves(float seconds);
    void WriteBack();
    /// Puts a body's transform at its simulated pose.
    void WritePose(Rigidbody& body);
    void MarkStepPoses();
    bool IsTracked(const TrackedPair& pair) const;

    /// Finds whether any object that a collision object's contacts go to has a contact callback.
    void RefreshListening(PhysicsProxy& proxy);
    void RefreshListening(Rigidbody& body);
    void ScanContacts();
    void Deliver(const PairEvent& event);
    void DeliverSide(const PairEvent& event, bool sideA);
    void EndContacts(Collider& collider);
    bool PairAsleep(const TrackedPair& pair) const;
    bool PairAllowed(const TrackedPair& pair) const;
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    bool Accepts(const Collider* collider, int layerMask, QueryTriggerInteraction triggers) const;
    /// Runs the ray into the query and answers the ray's length (0 when there is no ray to cast).
    float CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers, RayQuery& query);
    std::vector<Collider*> Overlap(btCollisionObject& query, int layerMask, QueryTriggerInteraction triggers);

    Engine& engine_;
    HookHandle hook_ = 0;
    std::array<std::string, 32> layerNames_;
    std::array<std::uint32_t, 32> layerMasks_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> written_; // bodies whose pose the latest step wrote
    std::vector<Collider*> dirtyColliders_;
    std::vector<Collider*> bodyColliders_; // AddBody's list of the body's colliders
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Joint*> joints_;
    std::uint32_t lastColliderId_ = 0;

    std::vector<TrackedPair> tracked_; // sorted by key
    std::vector<TrackedPair> nextTracked_;
    std::vector<PointEntry> points_;
    std::vector<PointEntry> regrouped_;
    std::vector<PointRun> runs_;
    // Whether a contact was ended since the last scan; until one is, every scanned pair is tracked.
    bool endedSinceScan_ = false;
    std::vector<PairEvent> events_;
    std::vector<TrackedPair> endingSpare_;
    // One reused contact record per depth of delivery (a callback may end contacts and so deliver again).
    std::vector<std::unique_ptr<Collision>> collisions_;
    std::size_t deliveryDepth_ = 0;
};

} // namespace engine
