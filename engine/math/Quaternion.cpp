/*
 * Converts rotations between quaternions, Euler angles, angle and axis, and directions, and
 * interpolates between them. Angles are degrees at the interface and radians inside. Slerp and
 * Lerp clamp t and pass it to their unclamped forms, which mix components with Blend and restore
 * unit length with Normalize. RotateTowards turns the result of Angle into a fraction for
 * SlerpUnclamped, and LookRotation falls back on FromToRotation when its up direction gives no
 * side axis.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// The result is generally not of unit length, so callers normalise it. A negative weightB stands
// for using -b, the same rotation as b.
Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

// Degrees in 0..360 from radians; a value that rounds up to 360 as a float becomes 0.
float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * 180.0 / 3.14159265358979323846, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
    if (degrees < 0.0)
        degrees += 360.0;
    float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

Vector3 Quaternion::EulerAngles() const {
    // Entries of the rotation matrix in homogeneous form (scaled by the squared length), in double so that
    // angles near the poles stay exact for the stored quaternion.
    double qx = x, qy = y, qz = z, qw = w;
    double m00 = qw * qw + qx * qx - qy * qy - qz * qz;
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = qw * qw - qx * qx + qy * qy - qz * qz;
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = qw * qw - qx * qx - qy * qy + qz * qz;
    double lengthSquared = qw * qw + qx * qx + qy * qy + qz * qz;

    // Never negative, so the x angle stays within 90 degrees of level and Euler(100, 0, 0) reads
    // back as (80, 180, 180), the same rotation.
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double angleX = std::atan2(-m12, cosX);
    double angleY;
    double angleZ;
    // The limit scales with the squared length because the matrix entries do.
    if (cosX > 1e-6 * lengthSquared) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
        angleZ = 0.0;
        // At the poles only the difference or the sum of y and z can be recovered: Euler(90, 30,
        // 10) reads back as (90, 20, 0).
        angleY = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return {WrapDegrees(angleX), WrapDegrees(angleY), WrapDegrees(angleZ)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalized();
    // Rounding can push w just past 1, outside the domain of Acos. A negative w gives an angle
    // above 180: -0.5 yields 240.
    float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * Mathf::Acos(cosHalf) * Mathf::Rad2Deg;
    float sinHalf = Mathf::Sqrt(1.0f - cosHalf * cosHalf);
    axis = sinHalf < 1e-6f ? Vector3::Right() : Vector3(q.x, q.y, q.z) / sinHalf;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    float halfX = x * Mathf::Deg2Rad * 0.5f;
    float halfY = y * Mathf::Deg2Rad * 0.5f;
    float halfZ = z * Mathf::Deg2Rad * 0.5f;
    float sx = Mathf::Sin(halfX), cx = Mathf::Cos(halfX);
    float sy = Mathf::Sin(halfY), cy = Mathf::Cos(halfY);
    float sz = Mathf::Sin(halfZ), cz = Mathf::Cos(halfZ);
    // The product of the turns about y, x and z, in that order (z is applied first).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    // A zero axis would otherwise leave only the cosine in w, which is not a unit quaternion.
    if (unit == Vector3::Zero())
        return Identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
        return Identity();
    Vector3 r = Vector3::Cross(upwards, f);
    // Upwards is zero, very short or parallel to forward, so the roll is undefined and the
    // shortest turn is used.
    if (r.SqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::Forward(), f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);

    // The rotation whose matrix has the columns r, u and f.
    float trace = r.x + u.y + f.z;
    // In each branch s is four times the component taken as 0.25 * s. Choosing a large component
    // keeps the divisor away from zero: a half turn about y has trace -1, takes the u.y branch
    // with s = 4 and gets y = 1.
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        float s = Mathf::Sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        float s = Mathf::Sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    float s = Mathf::Sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.Normalized();
    Vector3 to = toDirection.Normalized();
    if (from == Vector3::Zero() || to == Vector3::Zero())
        return Identity();
    float d = Vector3::Dot(from, to);
    // Directions less than about 0.08 degrees apart count as equal.
    if (d >= 1.0f - 1e-6f)
        return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis square to them.
        Vector3 axis = Vector3::Cross(Vector3::Right(), from);
        // from lies along the x axis, so its cross product with Right vanishes and Up is used
        // instead.
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Up(), from);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(from, to);
    // The cross product has length sin(a) and 1 + d is 1 + cos(a), which are in the ratio of
    // sin(a/2) to cos(a/2). Normalising thus gives the half-angle form without trigonometry.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    float sign = 1.0f;
    // q and -q are the same rotation, so flipping b takes the shorter arc. At t = 1 the result may
    // therefore be -b.
    if (d < 0.0f) {
        sign = -1.0f;
        d = -d;
    }
    // Nearly the same rotation: the arc is a straight line to float precision.
    if (d > 0.9995f)
        return Normalize(Blend(a, 1.0f - t, b, sign * t));
    // d is at most 0.9995 here, which keeps sinTheta clear of zero for the divisions below.
    float theta = Mathf::Acos(d);
    float sinTheta = Mathf::Sin(theta);
    float weightA = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    float weightB = Mathf::Sin(t * theta) / sinTheta;
    return Normalize(Blend(a, weightA, b, sign * weightB));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize(Blend(a, 1.0f - t, b, sign * t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target, whatever the delta.
    if (angle == 0.0f)
        return to;
    // A 10 degree step over a 40 degree gap gives t = 0.25. Only the upper side is capped, so a
    // step never overshoots but a negative one turns away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The absolute value keeps the result in 0..180. Gaps under about 0.16 degrees read as 0, so
    // RotateTowards snaps to its target there.
    return d > 1.0f - 0.000001f ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float magnitude = Mathf::Sqrt(Dot(q, q));
    // Guards the division when the components have cancelled out or were all zero.
    if (magnitude < Mathf::Epsilon)
        return Identity();
    return {q.x / magnitude, q.y / magnitude, q.z / magnitude, q.w / magnitude};
}

} // namespace engine
