/*
 * Length, angle, projection and smoothing maths for 3D vectors. The functions keep no state;
 * SmoothDamp hands its velocity back through a reference, which the caller must keep and pass in
 * again on the next step.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::Normalize(Vector3 v) {
    float magnitude = v.Magnitude();
    return magnitude > 1e-5f ? v / magnitude : Zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqrDistance = to.SqrMagnitude();
    // Equal points return here, before the division by the distance. Moving from the origin to (3,
    // 4, 0) by 2 goes on to give (1.2, 1.6, 0).
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product is perpendicular to both directions, so its side of axis gives the sign:
    // Right to Up is +90 about Forward and -90 about Back.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqrMagnitude = v.SqrMagnitude();
    if (sqrMagnitude <= maxLength * maxLength)
        return v;
    return v / Mathf::Sqrt(sqrMagnitude) * maxLength;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrMagnitude = Dot(onNormal, onNormal);
    if (sqrMagnitude < Mathf::Epsilon)
        return Zero();
    // Dividing by the squared length lets onNormal have any usable length: (2, 3, 0) on (0, 2, 0)
    // gives (0, 12, 0) / 4 = (0, 3, 0).
    return onNormal * Dot(v, onNormal) / sqrMagnitude;
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A zero planeNormal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The lower bound keeps the division for omega finite when smoothTime is 0 or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of e to the power -x: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;

    // Speed is limited by capping the distance the spring sees: maxSpeed 10 with smoothTime 0.5
    // allows 5 units. The working target is then moved to match, which is why originalTo was saved
    // first.
    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    target = current - change;

    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // Uses the old velocity, so temp must be computed before this line.
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;

    // Never overshoot: stopping on the target also stops the spring.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = Zero();
    }
    return output;
}

} // namespace engine
