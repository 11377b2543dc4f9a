#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

/// Whether a move or rotation is given in the object's own axes or the world's.
enum class Space { World, Self };

/// Position, rotation and scale of a game object, and its place in the hierarchy.
class Transform final : public Component {
public:
    /// Position relative to the parent.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    /// Rotation relative to the parent.
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    /// Scale relative to the parent.
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    /// Local rotation as Euler angles in degrees.
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& angles);

    /// World position.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    /// World rotation.
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// World rotation as Euler angles in degrees.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& angles);
    /// Sets world position and rotation together.
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// The world scale, approximated as the product of the local scales.
    Vector3 LossyScale() const;

    /// The object's blue axis (+z) in the world.
    Vector3 Forward() const;
    /// Turns the object so that +z points along the direction.
    void SetForward(const Vector3& direction);
    /// The object's red axis (+x) in the world.
    Vector3 Right() const;
    /// The object's green axis (+y) in the world.
    Vector3 Up() const;

    /// Local-to-world matrix.
    const Matrix4x4& LocalToWorldMatrix() const;
    /// World-to-local matrix.
    Matrix4x4 WorldToLocalMatrix() const;
    /// A local point in world space.
    Vector3 TransformPoint(const Vector3& point) const;
    /// A world point in local space.
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// A local direction in world space (rotation only).
    Vector3 TransformDirection(const Vector3& direction) const;
    /// A world direction in local space (rotation only).
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// A local vector in world space (rotation and scale).
    Vector3 TransformVector(const Vector3& vector) const;
    /// A world vector in local space (rotation and scale).
    Vector3 InverseTransformVector(const Vector3& vector) const;

    /// Moves by a vector in world or own axes.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    /// Rotates by Euler angles in world or own axes.
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    /// Rotates around a world point and axis by degrees.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    /// Turns +z towards a world point.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());

    /// The parent, or null at a scene's root.
    Transform* Parent() const { return parent_; }
    /// Re-parents; keeps the world pose when asked, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The topmost parent (itself at the root).
    Transform* Root();
    /// True when this is the transform or below it.
    bool IsChildOf(const Transform* other) const;
    /// The children in sibling order.
    const std::vector<Transform*>& Children() const { return children_; }
    /// Number of children.
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// The child at a sibling index (null when out of range).
    Transform* GetChild(int index) const;
    /// A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    /// Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    /// Moves to a sibling index (clamped).
    void SetSiblingIndex(int index);
    /// Moves to the first sibling place.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Moves to the last sibling place.
    void SetAsLastSibling();
    /// Unparents every child, keeping their world poses.
    void DetachChildren();

    /// Grows whenever the world pose of this transform changes (also through a parent).
    std::uint64_t PoseVersion() const { return poseVersion_; }
    /// Grows whenever the children or their order change.
    std::uint64_t ChildrenVersion() const { return childrenVersion_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void SetSceneOfSubtree(Scene* scene);
    void UpdateCache() const;
    std::vector<Transform*>& SiblingList() const;

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    mutable Quaternion worldRotation_ = Quaternion::Identity();
    mutable bool dirty_ = true;
    std::uint64_t poseVersion_ = 0;
    std::uint64_t childrenVersion_ = 0;
    int watchers_ = 0; // components on the object that take change notices
};

} // namespace engine
