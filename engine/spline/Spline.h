#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SampledCurve.h"

namespace engine {

/// A point on a spline.
struct SplineSample {
    Vector3 position;
    Vector3 forward; ///< unit direction of travel
    float percent = 0.0f;
};

/// A path through points kept in the object's space, so it moves with its object. Percent is the
/// share of the length from the first point (0) to the last (1).
class Spline : public Component {
public:
    /// Sets the points, given in world space or in the object's own space.
    void SetPoints(std::vector<Vector3> points, Space space = Space::World);
    /// The points in world space or in the object's own space.
    std::vector<Vector3> GetPoints(Space space = Space::World) const;
    /// Number of points.
    int PointCount() const { return static_cast<int>(points_.size()); }
    /// Straight segments or a smooth curve.
    CurveType Type() const { return type_; }
    void SetType(CurveType type);
    /// Samples per segment of a smooth curve (at least 1).
    int SampleRate() const { return sampleRate_; }
    void SetSampleRate(int samples);

    /// World length.
    float Length() const;
    /// World position and direction at a percent (clamped to 0..1).
    SplineSample Evaluate(float percent) const;
    /// World position at a percent.
    Vector3 EvaluatePosition(float percent) const { return Evaluate(percent).position; }
    /// The spline's point nearest to a world point.
    SplineSample Project(const Vector3& point) const;
    /// The percent reached after travelling a world distance from a percent (negative goes back), clamped.
    float Travel(float fromPercent, float distance) const;

private:
    const SampledCurve& World() const;

    std::vector<Vector3> points_; ///< in the object's space
    CurveType type_ = CurveType::CatmullRom;
    int sampleRate_ = 10;
    mutable SampledCurve world_;
    mutable std::uint64_t worldPose_ = 0;
    mutable bool dirty_ = true;
};

} // namespace engine
