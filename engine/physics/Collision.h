#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact, seen from the receiving side.
struct ContactPoint {
    Vector3 point;                     ///< the contact's place in the world
    Vector3 normal;                    ///< points from the other collider towards this one
    float separation = 0.0f;           ///< distance between the surfaces; negative when they overlap
    Collider* thisCollider = nullptr;  ///< the receiver's collider
    Collider* otherCollider = nullptr; ///< the collider touched
};

/// A contact as its enter, stay and exit callbacks see it: what was touched and how. Valid for the
/// duration of the callback.
class Collision {
public:
    /// The other collider.
    Collider* GetCollider() const { return collider_; }
    /// The other collider's body, or null for a static collider.
    Rigidbody* GetRigidbody() const { return rigidbody_; }
    /// The other collider's game object.
    GameObject& GetGameObject() const;
    /// Total impulse the contact applied to the receiver in the last step.
    Vector3 Impulse() const { return impulse_; }
    /// The other body's velocity relative to the receiver's, before the step that began the contact.
    Vector3 RelativeVelocity() const { return relativeVelocity_; }
    /// Number of contact points (0 on exit).
    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    /// One contact point.
    const ContactPoint& GetContact(int index) const { return contacts_[index]; }
    /// Every contact point.
    const std::vector<ContactPoint>& Contacts() const { return contacts_; }

private:
    friend class PhysicsWorld;
    Collider* collider_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    Vector3 impulse_;
    Vector3 relativeVelocity_;
    std::vector<ContactPoint> contacts_;
};

} // namespace engine
