/*
 * Box arithmetic on a centre and half sizes. Growing and transforming go through the smallest and
 * largest corners, which SetMinMax turns back into centre and extents.
 */
#include "engine/render/Bounds.h"

#include <algorithm>

namespace engine {

// Corners at 2 and 6 on an axis give centre 4 and extent 2.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 a = Min();
    const Vector3 b = Max();
    const Vector3 c = other.Min();
    const Vector3 d = other.Max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

// Bits 0, 1 and 2 of the index choose the positive side of x, y and z: corner 5 (binary 101) is
// +x, -y, +z.
void Bounds::Corners(Vector3 (&corners)[8]) const {
    for (int i = 0; i < 8; ++i) {
        corners[i] = center + Vector3((i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                                      (i & 4) ? extents.z : -extents.z);
    }
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Vector3 corners[8];
    Corners(corners);
    Bounds result;
    // Starts at a corner of the result, so the box does not grow from the default centre.
    result.center = matrix.MultiplyPoint3x4(corners[0]);
    for (const Vector3& corner : corners) {
        result.Encapsulate(matrix.MultiplyPoint3x4(corner));
    }
    return result;
}

} // namespace engine
