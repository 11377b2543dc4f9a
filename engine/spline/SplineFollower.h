#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/spline/Spline.h"

namespace engine {

/// Moves its object along a spline at a follow speed (units per second, negative goes back) and turns
/// it along the direction of travel. Stops at the end and raises OnEndReached once per arrival.
class SplineFollower : public Behaviour {
public:
    /// The spline followed, or null.
    Spline* GetSpline() const { return spline_.Get(); }
    /// Follows another spline, keeping the percent.
    void SetSpline(Spline* spline);
    /// Where on the spline the object is.
    float Percent() const { return percent_; }
    /// Puts the object at a percent of the spline.
    void SetPercent(float percent);
    /// Units per second along the spline.
    float FollowSpeed() const { return followSpeed_; }
    void SetFollowSpeed(float speed) { followSpeed_ = speed; }
    /// Whether the follower moves by itself each frame.
    bool Follow() const { return follow_; }
    void SetFollow(bool follow) { follow_ = follow; }
    /// Puts the object at its percent again (after the spline changed).
    void Rebuild() { SetPercent(percent_); }

    /// Raised when the follower arrives at the end it travels to.
    Event<> OnEndReached;

    void Update() override;

private:
    Ref<Spline> spline_;
    float percent_ = 0.0f;
    float followSpeed_ = 1.0f;
    bool follow_ = true;
};

} // namespace engine
