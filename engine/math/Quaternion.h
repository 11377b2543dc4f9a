#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation as a unit quaternion. Euler angles are degrees applied about z, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// No rotation.
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Component by index (0 x, 1 y, 2 z, 3 w).
    float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w)); }
    /// Component by index (0 x, 1 y, 2 z, 3 w).
    float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w)); }

    /// The rotation as Euler angles in degrees, each in 0..360.
    Vector3 EulerAngles() const;
    /// Replaces the rotation with the one of the given Euler angles.
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    /// This quaternion scaled to length 1 (identity when it is too short).
    Quaternion Normalized() const { return Normalize(*this); }
    /// Scales this quaternion to length 1 (identity when it is too short).
    void Normalize() { *this = Normalize(*this); }
    /// The rotation as an angle in degrees about a unit axis ((1, 0, 0) for no rotation).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    /// Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    /// Rotation by euler.z about z, then euler.x about x, then euler.y about y.
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation by angle degrees about axis (identity for a zero axis).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Rotation that turns Forward onto forward and keeps Up as near to upwards as it can
    /// (identity for a zero forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    /// The shortest rotation that turns fromDirection onto toDirection.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    /// Spherical interpolation with t clamped to 0..1, along the shorter way.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation, extrapolating outside 0..1, along the shorter way.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation with t clamped to 0..1, along the shorter way.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation, extrapolating outside 0..1, along the shorter way.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// from turned towards to by at most maxDegreesDelta (away from it for a negative delta).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    /// The opposite rotation.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    /// Dot product of the four components.
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// q scaled to length 1 (identity when it is too short).
    static Quaternion Normalize(Quaternion q);

    /// Rotation b followed by rotation a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// point rotated by rotation.
    friend constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
        float x = rotation.x * 2.0f;
        float y = rotation.y * 2.0f;
        float z = rotation.z * 2.0f;
        float xx = rotation.x * x;
        float yy = rotation.y * y;
        float zz = rotation.z * z;
        float xy = rotation.x * y;
        float xz = rotation.x * z;
        float yz = rotation.y * z;
        float wx = rotation.w * x;
        float wy = rotation.w * y;
        float wz = rotation.w * z;
        return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
                (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
    }
    /// Equal when the rotations' dot product is above 1 - 1e-6 (q and -q compare unequal).
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 0.000001f; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

} // namespace engine
