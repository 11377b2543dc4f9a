/*
 * Turns points into a polyline once, in the constructor, and answers later queries from it.
 * samples_ holds the polyline's points and distances_ the length travelled up to each, so the two
 * match index for index and the distances never fall. Position and direction queries turn a share
 * into a distance and let SegmentAt find the segment, while Project goes from a point back to a
 * share.
 */
#include "engine/spline/SampledCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Gives p1 at t = 0 and p2 at t = 1. The outer points only shape the bend: the tangent at p1 is
// (p2 - p0) / 2.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

} // namespace

SampledCurve::SampledCurve(const std::vector<Vector3>& points, CurveType type, int samplesPerSegment) {
    if (points.empty()) {
        return;
    }
    // At least one step is needed, or a segment would add no samples. Three points at 10 steps
    // give 1 + 2 * 10 = 21 samples.
    const int steps = type == CurveType::Linear ? 1 : std::max(1, samplesPerSegment);
    samples_.push_back(points.front());
    const int last = static_cast<int>(points.size()) - 1;
    for (int i = 0; i < last; ++i) {
        // The ends are mirrored so that the curve starts and ends along its first and last segment.
        const Vector3& p1 = points[i];
        const Vector3& p2 = points[i + 1];
        // With a first segment from x = 0 to x = 2 the mirrored point is -2, so the starting
        // tangent is (2 - -2) / 2 = 2, the segment itself.
        const Vector3 p0 = i > 0 ? points[i - 1] : p1 + (p1 - p2);
        const Vector3 p3 = i + 2 <= last ? points[i + 2] : p2 + (p2 - p1);
        // Starts at 1 because the segment's first point is already the last sample.
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            samples_.push_back(steps == 1 ? p2 : CatmullRom(p0, p1, p2, p3, t));
        }
    }
    distances_.reserve(samples_.size());
    distances_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        distances_.push_back(distances_.back() + Vector3::Distance(samples_[i - 1], samples_[i]));
    }
}

int SampledCurve::SegmentAt(float distance, float& fraction) const {
    fraction = 0.0f;
    if (samples_.size() < 2) {
        return -1;
    }
    // Leaving the first and last entries out of the search keeps segment + 1 in range. With
    // distances 0, 2, 5, a distance of 5 gives segment 1 and fraction 1, and a distance of 2 gives
    // segment 1 and fraction 0.
    const auto next = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
    const int segment = static_cast<int>(next - distances_.begin()) - 1;
    const float span = distances_[segment + 1] - distances_[segment];
    fraction = span > 0.0f ? Mathf::Clamp01((distance - distances_[segment]) / span) : 0.0f;
    return segment;
}

Vector3 SampledCurve::PositionAt(float percent) const {
    if (samples_.empty()) {
        return Vector3::Zero();
    }
    float fraction = 0.0f;
    const int segment = SegmentAt(Mathf::Clamp01(percent) * Length(), fraction);
    if (segment < 0) {
        // No segment but some samples means a single point, which is the position for every
        // percent.
        return samples_.front();
    }
    return Vector3::LerpUnclamped(samples_[segment], samples_[segment + 1], fraction);
}

Vector3 SampledCurve::DirectionAt(float percent) const {
    float fraction = 0.0f;
    int segment = SegmentAt(Mathf::Clamp01(percent) * Length(), fraction);
    if (segment < 0) {
        return Vector3::Zero();
    }
    // Zero-length segments (repeated points) have no direction: look for the next real one.
    while (segment + 2 < static_cast<int>(samples_.size()) &&
           distances_[segment + 1] == distances_[segment]) {
        // The loop stops at the last segment, so segment + 1 stays a valid index.
        ++segment;
    }
    return (samples_[segment + 1] - samples_[segment]).Normalized();
}

float SampledCurve::Project(const Vector3& point) const {
    // A curve without length would make the final division one by zero.
    if (samples_.size() < 2 || Length() <= 0.0f) {
        return 0.0f;
    }
    float bestDistance = Mathf::Infinity;
    float bestAlong = 0.0f;
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vector3 segment = samples_[i + 1] - samples_[i];
        const float squared = segment.SqrMagnitude();
        // For a segment from (0,0,0) to (4,0,0) and the point (1,3,0) this is 4 / 16 = 0.25.
        // Clamping keeps the nearest point on the segment.
        const float t =
            squared > 0.0f ? Mathf::Clamp01(Vector3::Dot(point - samples_[i], segment) / squared) : 0.0f;
        const float distance = (samples_[i] + segment * t - point).SqrMagnitude();
        // Squared distances order the same as real ones and save a root. On a tie the earlier
        // segment wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestAlong = distances_[i] + (distances_[i + 1] - distances_[i]) * t;
        }
    }
    return bestAlong / Length();
}

} // namespace engine
