#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A half-line from an origin along a unit direction.
class Ray {
public:
    constexpr Ray() = default;
    /// A ray from origin along direction (scaled to length 1).
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.Normalized()) {}

    /// Where the ray starts.
    Vector3 Origin() const { return origin_; }
    /// Moves the start of the ray.
    void SetOrigin(Vector3 origin) { origin_ = origin; }
    /// The unit direction.
    Vector3 Direction() const { return direction_; }
    /// Sets the direction (scaled to length 1).
    void SetDirection(Vector3 direction) { direction_ = direction.Normalized(); }
    /// The point at a distance along the ray.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::Forward();
};

} // namespace engine
