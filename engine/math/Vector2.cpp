/*
 * Length, angle and reflection maths for 2D vectors; MoveTowards and ClampMagnitude compare
 * squared lengths first and take a root only when they have to scale.
 */
#include "engine/math/Vector2.h"

namespace engine {

Vector2 Vector2::Normalize(Vector2 v) {
    float magnitude = v.Magnitude();
    return magnitude > 1e-5f ? v / magnitude : Zero();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqrDistance = to.SqrMagnitude();
    // The zero test prevents a division by zero below. A negative maxDistanceDelta skips the snap
    // and moves away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the cosine slightly past 1, where the arc cosine is undefined.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product supplies the sign: (1, 0) to (0, 1) gives 1, so +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqrMagnitude = v.SqrMagnitude();
    if (sqrMagnitude <= maxLength * maxLength)
        return v;
    return v / Mathf::Sqrt(sqrMagnitude) * maxLength;
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    // Expects a unit inNormal: (1, -1) on (0, 1) has dot -1 and becomes (1, 1).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

} // namespace engine
