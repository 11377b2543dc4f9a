#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

/// What a collision object in the world stands for; the world's pair filter and contact scan read it.
struct PhysicsProxy {
    Rigidbody* body = nullptr;     ///< the body it moves with, null for a static collider
    Collider* collider = nullptr;  ///< the collider of a collider's own object, null for a body's object
    std::uint32_t layers = 0;      ///< layer bits of the colliders it holds
    std::uint32_t mask = 0;        ///< layers those colliders meet
    std::uint32_t queryLayers = 0; ///< layer bits that queries see (also without collision detection)
    bool trigger = false;          ///< senses without contact response
    bool dynamic = false;          ///< moved by the solver (a non-kinematic body)
    bool listens = false;          ///< an object its contacts go to has a contact or trigger callback
};

/// A collision volume. On an object with a Rigidbody, or below one, it moves with that body (several
/// colliders on child objects make one compound body); without a body it is static. A trigger senses
/// overlaps instead of touching. Contact and trigger callbacks go to the components of the collider's
/// object and of its body's object, disabled ones included.
class Collider : public Behaviour {
public:
    ~Collider() override;

    /// True when the collider senses overlaps instead of touching.
    bool IsTrigger() const { return trigger_; }
    /// Makes the collider a trigger or a solid; ongoing contacts end and begin again as the other kind.
    void SetIsTrigger(bool trigger);
    /// The body the collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const { return body_; }
    /// The world box around the collider, as the physics world sees it.
    Bounds GetBounds() const;
    /// Appends the collider's surface as world triangles (counter-clockwise seen from outside).
    virtual void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    /// Tells the world that the shape's size changed.
    void ShapeChanged();
    /// The shape in world units for the object's world scale, about the collider's centre; null for
    /// a collider that has nothing to collide with (a mesh collider without a mesh).
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
    /// The shape's centre in the object's own space.
    virtual Vector3 ShapeCenter() const { return Vector3::Zero(); }
    /// Appends the eight corners of a box given in the object's own space as triangles.
    void AppendLocalBox(Vector3 center, Vector3 size, std::vector<Vector3>& vertices,
                        std::vector<int>& indices) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool NeedsOwnObject() const { return trigger_ || body_ == nullptr; }
    Vector3 WorldCenter() const;

    bool trigger_ = false;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    PhysicsProxy proxy_;
    Vector3 shapeScale_;
    Vector3 bodyOffset_; // pose in the body's frame, as built into the body's shape
    Quaternion bodyRotation_;
    std::uint64_t syncedVersion_ = ~0ull;
    std::uint32_t id_ = 0; // non-zero while registered with the world
    int layer_ = -1;
    int index_ = -1; // place in the world's collider list while registered
    bool inBullet_ = false;
    bool dirty_ = false;
};

/// A box collider.
class BoxCollider final : public Collider {
public:
    /// Centre in the object's own space.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    /// Full size in the object's own space.
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::Zero();
    Vector3 size_ = Vector3::One();
};

/// A sphere collider; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    /// Centre in the object's own space.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    /// Radius before scaling.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::Zero();
    float radius_ = 0.5f;
};

/// A capsule collider along one of the object's axes.
class CapsuleCollider final : public Collider {
public:
    /// Centre in the object's own space.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    /// Radius before scaling.
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// Total height, caps included, before scaling.
    float Height() const { return height_; }
    void SetHeight(float height);
    /// The axis: 0 x, 1 y, 2 z.
    int Direction() const { return direction_; }
    /// Sets the axis; a value outside 0 to 2 is logged and ignored.
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::Zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

class ConvexHull;

/// A convex collider shaped by a baked hull (ConvexHull::Bake); the hull can be swapped at any time.
class MeshCollider final : public Collider {
public:
    /// The hull, or null.
    const std::shared_ptr<const ConvexHull>& SharedMesh() const { return mesh_; }
    /// Swaps the hull; null leaves the collider without anything to collide with.
    void SetSharedMesh(std::shared_ptr<const ConvexHull> mesh);
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;

private:
    std::shared_ptr<const ConvexHull> mesh_;
};

} // namespace engine
