/*
 * Advances a percent along a spline each frame and places the object there. Update works out the
 * new percent and passes it to SetPercent, which does the moving and turning.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace engine {

void SplineFollower::SetSpline(Spline* spline) {
    spline_ = Ref<Spline>(spline);
}

void SplineFollower::SetPercent(float percent) {
    // Stored even without a spline. The clamp yields exactly 0 or 1, which the exact comparisons
    // in Update rely on.
    percent_ = percent < 0.0f ? 0.0f : (percent > 1.0f ? 1.0f : percent);
    if (Spline* spline = spline_.Get()) {
        const SplineSample sample = spline->Evaluate(percent_);
        GetTransform().SetPosition(sample.position);
        // A zero direction has no facing, so the rotation is left as it was.
        if (sample.forward.SqrMagnitude() > 0.0f) {
            GetTransform().SetRotation(
                Quaternion::LookRotation(followSpeed_ < 0.0f ? -sample.forward : sample.forward));
        }
    }
}

void SplineFollower::Update() {
    Spline* spline = spline_.Get();
    if (!follow_ || spline == nullptr || followSpeed_ == 0.0f) {
        return;
    }
    const float end = followSpeed_ > 0.0f ? 1.0f : 0.0f;
    // Resting at the end returns here, which keeps the event from being raised again each frame.
    if (percent_ == end) {
        return;
    }
    SetPercent(spline->Travel(percent_, followSpeed_ * Time::DeltaTime()));
    if (percent_ == end) {
        // Raised after the move, so handlers see the object at its final place.
        OnEndReached.Invoke();
    }
}

} // namespace engine
