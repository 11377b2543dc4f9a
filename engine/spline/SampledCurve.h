#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// How a curve passes through its points.
enum class CurveType {
    Linear,     ///< straight segments between the points
    CatmullRom, ///< a smooth curve through every point
};

/// A curve through points, sampled into a polyline and measured, so that positions are found by the
/// share of the length travelled (percent 0..1). Shared by splines and path tweens.
class SampledCurve {
public:
    SampledCurve() = default;
    /// Samples the curve; `samplesPerSegment` (at least 1) only refines curved segments.
    SampledCurve(const std::vector<Vector3>& points, CurveType type, int samplesPerSegment);

    /// Length of the polyline.
    float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    /// The point at a share of the length (clamped to 0..1); zero without points.
    Vector3 PositionAt(float percent) const;
    /// The unit direction of travel at a share of the length; zero without a segment.
    Vector3 DirectionAt(float percent) const;
    /// The share of the length at the curve's point nearest to a point.
    float Project(const Vector3& point) const;

private:
    // The segment holding a distance along the polyline, and the fraction within it.
    int SegmentAt(float distance, float& fraction) const;

    std::vector<Vector3> samples_;
    std::vector<float> distances_;
};

} // namespace engine
