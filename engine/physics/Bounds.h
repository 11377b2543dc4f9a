#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box in world space, given by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    /// A box from its centre and full size.
    static Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    /// A box from its smallest and largest corners.
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    /// Full size.
    Vector3 Size() const { return extents * 2.0f; }
    /// Smallest corner.
    Vector3 Min() const { return center - extents; }
    /// Largest corner.
    Vector3 Max() const { return center + extents; }
    /// True when the point is inside or on the box.
    bool Contains(Vector3 point) const;
    /// Grows the box to include the point.
    void Encapsulate(Vector3 point);
    /// Grows the box to include another box.
    void Encapsulate(const Bounds& other);
};

} // namespace engine
