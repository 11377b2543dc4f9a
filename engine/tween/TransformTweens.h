#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SampledCurve.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Moves to a world position.
Tween DOMove(Transform& transform, const Vector3& endValue, float duration);
/// Moves to a position in the parent's space.
Tween DOLocalMove(Transform& transform, const Vector3& endValue, float duration);
/// Moves to a world position in jumps of the given height (arcs above the straight line).
Tween DOJump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps, float duration);
/// Jumps to a position in the parent's space.
Tween DOLocalJump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps,
                  float duration);
/// Moves from the current world position through the waypoints at constant speed along the path;
/// `resolution` is the number of samples per curved segment.
Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
             CurveType type = CurveType::Linear, int resolution = 10);
/// Moves along a path in the parent's space.
Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                  CurveType type = CurveType::Linear, int resolution = 10);
/// Turns the world rotation to Euler angles (degrees) the shortest way.
Tween DORotate(Transform& transform, const Vector3& endEulerAngles, float duration);
/// Turns the local rotation to Euler angles (degrees) the shortest way.
Tween DOLocalRotate(Transform& transform, const Vector3& endEulerAngles, float duration);
/// Turns the world rotation to a rotation.
Tween DORotateQuaternion(Transform& transform, const Quaternion& endValue, float duration);
/// Turns the local rotation to a rotation.
Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& endValue, float duration);
/// Scales the local scale to a value.
Tween DOScale(Transform& transform, const Vector3& endValue, float duration);
/// Scales the local scale to the same value on every axis.
Tween DOScale(Transform& transform, float endValue, float duration);

} // namespace engine
