#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box: a centre and half its size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    /// A box of a centre and a full size.
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    /// Full size.
    Vector3 Size() const { return extents * 2.0f; }
    /// Smallest corner.
    Vector3 Min() const { return center - extents; }
    /// Largest corner.
    Vector3 Max() const { return center + extents; }
    /// Sets the box from its corners.
    void SetMinMax(const Vector3& min, const Vector3& max);
    /// Grows to hold a point.
    void Encapsulate(const Vector3& point);
    /// Grows to hold a box.
    void Encapsulate(const Bounds& other);
    /// Grows the size by an amount on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// True when the point is inside or on the box.
    bool Contains(const Vector3& point) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// The eight corners.
    void Corners(Vector3 (&corners)[8]) const;
    /// The box holding this box transformed by a matrix.
    Bounds Transformed(const Matrix4x4& matrix) const;
};

} // namespace engine
