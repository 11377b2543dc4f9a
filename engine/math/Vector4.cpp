/*
 * Normalizing, stepping and projecting for four-component vectors, with w counted in lengths and
 * dot products like the other three.
 */
#include "engine/math/Vector4.h"

namespace engine {

Vector4 Vector4::Normalize(Vector4 v) {
    float magnitude = v.Magnitude();
    return magnitude > 1e-5f ? v / magnitude : Zero();
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 to = target - current;
    float sqrDistance = to.SqrMagnitude();
    // Snaps to target when within reach, which also keeps a zero distance out of the division.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) {
    float sqrMagnitude = Dot(onNormal, onNormal);
    // Guards the division below against a near-zero onNormal.
    if (sqrMagnitude < Mathf::Epsilon)
        return Zero();
    return onNormal * Dot(v, onNormal) / sqrMagnitude;
}

} // namespace engine
