#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box held as its center and half its size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// The box around center with the given full size.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    /// Full size (twice the extents).
    constexpr Vector3 Size() const { return extents * 2.0f; }
    /// Sets the full size, keeping the center.
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    /// The smallest corner.
    constexpr Vector3 Min() const { return center - extents; }
    /// Moves the smallest corner, keeping the largest.
    void SetMin(Vector3 min) { SetMinMax(min, Max()); }
    /// The largest corner.
    constexpr Vector3 Max() const { return center + extents; }
    /// Moves the largest corner, keeping the smallest.
    void SetMax(Vector3 max) { SetMinMax(Min(), max); }
    /// Sets both corners.
    void SetMinMax(Vector3 min, Vector3 max);

    /// Whether the point lies inside or on the box.
    bool Contains(Vector3 point) const;
    /// The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    /// Squared distance from point to the box (0 inside).
    float SqrDistance(Vector3 point) const;
    /// Grows the box to include point.
    void Encapsulate(Vector3 point);
    /// Grows the box to include another box.
    void Encapsulate(const Bounds& bounds);
    /// Grows the size by amount along every axis.
    void Expand(float amount);
    /// Grows the size by amount, axis by axis.
    void Expand(Vector3 amount);
    /// Whether two boxes overlap or touch.
    bool Intersects(const Bounds& bounds) const;
    /// Whether the ray meets the box; distance is along the ray to where it enters (negative when the ray
    /// starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    /// The eight corners.
    void Corners(Vector3 (&corners)[8]) const;
    /// The box that holds this box moved by a matrix.
    Bounds Transformed(const Matrix4x4& matrix) const;
};

} // namespace engine
