/*
 * Does box geometry by turning center and extents into corners and comparing them axis by axis.
 * Changes to the corners go back through SetMinMax, which restores the center and half size.
 * Contact at a face counts as inside or overlapping.
 */
#include "engine/math/Bounds.h"

namespace engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    // Clamps each axis on its own, so a point inside comes back unchanged and SqrDistance gives 0.
    return Vector3::Min(Vector3::Max(point, Min()), Max());
}

float Bounds::SqrDistance(Vector3 point) const {
    return (ClosestPoint(point) - point).SqrMagnitude();
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.Min());
    Encapsulate(bounds.Max());
}

void Bounds::Expand(float amount) {
    Expand(Vector3(amount, amount, amount));
}

void Bounds::Expand(Vector3 amount) {
    // Extents are half the size, so an amount of 2 moves each face out by 1.
    extents += amount * 0.5f;
}

bool Bounds::Intersects(const Bounds& bounds) const {
    Vector3 min = Min();
    Vector3 max = Max();
    Vector3 otherMin = bounds.Min();
    Vector3 otherMax = bounds.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

// Narrows the stretch of the ray that lies between both faces of every axis. With faces at x = 2
// and 4, a ray from x = 0 along +x enters at 2 and exits at 4. On a miss, distance is left
// untouched.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 origin = ray.Origin();
    Vector3 direction = ray.Direction();
    Vector3 min = Min();
    Vector3 max = Max();
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, and dividing by zero could give NaN;
        // only its origin matters.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis])
                return false;
            continue;
        }
        float near = (min[axis] - origin[axis]) / direction[axis];
        float far = (max[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            float swap = near;
            near = far;
            far = swap;
        }
        enter = Mathf::Max(enter, near);
        exit = Mathf::Min(exit, far);
        if (enter > exit)
            return false;
    }
    // The whole crossing lies behind the origin.
    if (exit < 0.0f)
        return false;
    distance = enter;
    return true;
}

void Bounds::Corners(Vector3 (&corners)[8]) const {
    // The low three bits of i choose the signs: 5 is binary 101, giving +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        corners[i] = center + Vector3((i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                                      (i & 4) ? extents.z : -extents.z);
    }
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Vector3 corners[8];
    Corners(corners);
    // Starts at a moved corner, since a default box would wrongly pull in the origin.
    Bounds result(matrix.MultiplyPoint3x4(corners[0]), Vector3::Zero());
    for (const Vector3& corner : corners) {
        result.Encapsulate(matrix.MultiplyPoint3x4(corner));
    }
    return result;
}

} // namespace engine
