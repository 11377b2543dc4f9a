/*
 * Stores points in the object's space and answers queries from a cached world-space curve. The
 * setters only mark the cache stale, and the next query rebuilds it through World(), so several
 * changes in a row cost one sampling. Project and Travel both work in shares of that curve's
 * length.
 */
#include "engine/spline/Spline.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

void Spline::SetPoints(std::vector<Vector3> points, Space space) {
    if (space == Space::World) {
        for (Vector3& point : points) {
            // Uses the pose at the time of the call, so later moves of the object carry the points
            // along.
            point = GetTransform().InverseTransformPoint(point);
        }
    }
    points_ = std::move(points);
    dirty_ = true;
}

std::vector<Vector3> Spline::GetPoints(Space space) const {
    std::vector<Vector3> points = points_;
    if (space == Space::World) {
        for (Vector3& point : points) {
            point = GetTransform().TransformPoint(point);
        }
    }
    return points;
}

void Spline::SetType(CurveType type) {
    type_ = type;
    dirty_ = true;
}

void Spline::SetSampleRate(int samples) {
    sampleRate_ = std::max(1, samples);
    dirty_ = true;
}

// The reference is to the cached member, which a later rebuild overwrites in place, so don't hold
// it across changes.
const SampledCurve& Spline::World() const {
    // Sampled in world space, again whenever the points or the object's pose change.
    if (dirty_ || worldPose_ != GetTransform().PoseVersion()) {
        world_ = SampledCurve(GetPoints(Space::World), type_, sampleRate_);
        worldPose_ = GetTransform().PoseVersion();
        dirty_ = false;
    }
    return world_;
}

float Spline::Length() const {
    return World().Length();
}

SplineSample Spline::Evaluate(float percent) const {
    const float clamped = Mathf::Clamp01(percent);
    return {World().PositionAt(clamped), World().DirectionAt(clamped), clamped};
}

SplineSample Spline::Project(const Vector3& point) const {
    // Finds the nearest share first, then evaluates there to fill in position and direction too.
    return Evaluate(World().Project(point));
}

float Spline::Travel(float fromPercent, float distance) const {
    const float length = Length();
    if (length <= 0.0f) {
        return Mathf::Clamp01(fromPercent);
    }
    // On a length of 20, travelling 5 from 0.25 gives 0.5, and travelling -10 gives -0.25, clamped
    // to 0.
    return Mathf::Clamp01(fromPercent + distance / length);
}

} // namespace engine
