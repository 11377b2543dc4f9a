/*
 * Gives each collider kind its Bullet shape and its surface triangles, and keeps the physics world
 * informed. Setters store the new value and call ShapeChanged, which marks a registered collider
 * dirty and drops the cached shape_, to be made anew through MakeShape. A non-zero id_ tells that
 * the collider is registered, between AddCollider and RemoveCollider. Triangles don't come from
 * the Bullet shape's surface: boxes and hulls transform their own points, and other kinds fall
 * back on the box from GetBounds.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Turns every triangle of a convex solid outwards, seen from the solid's centre.
void AppendConvex(const std::vector<Vector3>& points, const std::vector<int>& triangles,
                  std::vector<Vector3>& vertices, std::vector<int>& indices) {
    // The average of the points lies inside a convex solid, which is what makes the outward test
    // below valid. The max avoids dividing by zero for an empty list.
    Vector3 centre = Vector3::Zero();
    for (const Vector3& p : points) {
        centre += p;
    }
    centre /= static_cast<float>(std::max<std::size_t>(points.size(), 1));
    // The caller's list may already hold other colliders' vertices, so the new indices are shifted
    // past them.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const Vector3 normal = Vector3::Cross(points[b] - points[a], points[c] - points[a]);
        // A normal pointing back towards the centre means the triangle is wound inwards, as after
        // a mirroring scale; swapping two corners turns it round.
        if (Vector3::Dot(normal, (points[a] + points[b] + points[c]) / 3.0f - centre) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

// Corner i of a box has bit 0 for +x, bit 1 for +y, bit 2 for +z.
const std::vector<int> kBoxTriangles = {0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3, 0, 4, 5, 0, 5, 1,
                                        2, 3, 7, 2, 7, 6, 0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5};

std::vector<Vector3> BoxCorners(Vector3 min, Vector3 max) {
    std::vector<Vector3> corners(8);
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101: largest x, smallest y, largest z. kBoxTriangles relies on this
        // numbering.
        corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    }
    return corners;
}

} // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // The world must let go of the collider before its memory goes. The derived part is already
    // destroyed here, so removal must not need MakeShape or a derived ShapeCenter.
    if (id_ != 0) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->RemoveCollider(*this);
        }
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RemoveCollider(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again would otherwise throw away the shape and mark the collider
    // dirty for nothing.
    if (trigger_ == trigger) {
        return;
    }
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (id_ != 0) {
        PhysicsWorld::Get().MarkDirty(*this);
    }
    // Taken out of the world above, so nothing there holds it: the next rebuild makes it anew, while a
    // rebuild for anything else (a layer, a body) keeps it.
    shape_.reset();
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(ShapeCenter());
}

// Uses the cached shape only while it matches the current settings and scale. Otherwise it
// measures a temporary one, held by made until the function returns, so the answer is current even
// before the world has rebuilt the collider.
Bounds Collider::GetBounds() const {
    std::unique_ptr<btCollisionShape> made;
    const btCollisionShape* shape = shape_.get();
    const Vector3 scale = Abs(GetTransform().LossyScale());
    if (shape == nullptr || dirty_ || !(shapeScale_ == scale)) {
        made = MakeShape(scale);
        shape = made.get();
    }
    // Without a shape, as for a mesh collider without a hull, the result is a box of no size at
    // the collider's centre.
    if (shape == nullptr) {
        return {WorldCenter(), Vector3::Zero()};
    }
    btVector3 min, max;
    shape->getAabb(ToBt(WorldCenter(), GetTransform().Rotation()), min, max);
    Bounds bounds;
    bounds.SetMinMax(FromBt(min), FromBt(max));
    return bounds;
}

// Spheres and capsules don't override this, so they contribute the axis-aligned world box around
// them rather than a round surface.
void Collider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Bounds bounds = GetBounds();
    AppendConvex(BoxCorners(bounds.Min(), bounds.Max()), kBoxTriangles, vertices, indices);
}

void Collider::AppendLocalBox(Vector3 center, Vector3 size, std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const {
    std::vector<Vector3> corners = BoxCorners(center - size * 0.5f, center + size * 0.5f);
    // Each corner is transformed on its own, so the box keeps the object's rotation instead of
    // becoming a world-aligned box.
    for (Vector3& corner : corners) {
        corner = GetTransform().TransformPoint(corner);
    }
    AppendConvex(corners, kBoxTriangles, vertices, indices);
}

// ---- box ------------------------------------------------------------------------------------------

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

// Abs lets a negative size work like a positive one. Half sizes of 0.5, 0.5 and 0.05 give a margin
// of 0.01; the full 0.04 applies once the smallest half size reaches 0.2.
std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
    const Vector3 half = Abs(Vector3::Scale(size_, scale)) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps its margin inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

void BoxCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    AppendLocalBox(center_, size_, vertices, indices);
}

// ---- sphere ---------------------------------------------------------------------------------------

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// A Bullet sphere has a single radius, so under scale (1, 2, 1) a radius of 0.5 becomes 1 on every
// axis.
std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(std::fabs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

// ---- capsule --------------------------------------------------------------------------------------

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // MakeShape indexes the scale with direction_, so an invalid value must not be stored. The old
    // axis and the shape stay as they were.
    if (direction < 0 || direction > 2) {
        Log::Format(LogLevel::Warning, "CapsuleCollider on {}: direction {} is not an axis (0, 1 or 2)",
                    Name(), direction);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

// The radius follows the larger scale of the two axes across the capsule, the height the scale
// along it. Bullet's height leaves out the caps, hence the two radii taken off: radius 0.5 and
// height 2 along y under scale (1, 3, 2) give radius 1 and a cylinder of 6 - 2 = 4. A height below
// two radii gives 0, which is a sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
    const float radius =
        std::fabs(radius_) * std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    const float cylinder = std::max(0.0f, std::fabs(height_) * scale[direction_] - 2.0f * radius);
    // Bullet has a class for each axis; the plain btCapsuleShape stands along y.
    if (direction_ == 0) {
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    }
    if (direction_ == 2) {
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// ---- convex mesh ----------------------------------------------------------------------------------

void MeshCollider::SetSharedMesh(std::shared_ptr<const ConvexHull> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
    if (mesh_ == nullptr) {
        return nullptr;
    }
    const std::vector<Vector3>& points = mesh_->Points();
    // Bullet reads the points as floats with a stride of one Vector3, so the hull needs at least
    // one point and x, y and z must lie together in that order. The shape copies them and doesn't
    // depend on mesh_ staying alive.
    auto shape = std::make_unique<btConvexHullShape>(&points[0].x, static_cast<int>(points.size()),
                                                     static_cast<int>(sizeof(Vector3)));
    // The points go in unscaled, so the object's scale is applied here.
    shape->setLocalScaling(ToBt(scale));
    return shape;
}

void MeshCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    if (mesh_ == nullptr) {
        return;
    }
    // Works on a copy, because the hull is const and may be shared with other colliders.
    std::vector<Vector3> points = mesh_->Points();
    for (Vector3& point : points) {
        point = GetTransform().TransformPoint(point);
    }
    AppendConvex(points, mesh_->Triangles(), vertices, indices);
}

} // namespace engine
