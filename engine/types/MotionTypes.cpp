/*
 * Makes animators, splines, spline followers and navigation agents available to data under fixed
 * names. RegisterMotionTypes first registers the two enums with their text names, then each
 * component together with its declare function. The declare functions hold no state: they fill the
 * Declaration they are given with name, getter and setter triples. Spline points are the one case
 * that needs lambdas, because their accessors also take a coordinate space.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/serialization/Enums.h"
#include "engine/serialization/Types.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Ease.h"
#include "engine/types/TypeGroups.h"

namespace engine {

namespace {

// The strings in these declare functions are the keys used in data, so renaming one means changing
// the data that uses it, while the C++ accessors can be renamed freely.
void DeclareAnimator(Declaration<Animator>& d) {
    d.Property("controller", &Animator::Controller, &Animator::SetController);
    d.Property("applyRootMotion", &Animator::ApplyRootMotion, &Animator::SetApplyRootMotion);
}

void DeclareSpline(Declaration<Spline>& d) {
    // The points are kept in the object's own space, so a copy placed elsewhere takes its path along.
    d.Property(
        "points", [](const Spline& spline) { return spline.GetPoints(Space::Self); },
        [](Spline& spline, std::vector<Vector3> points) {
            // The setter must use the same space as the getter above, or reading points and
            // writing them back would shift them by the object's transform. For an unrotated,
            // unscaled object at x = 10, a stored point at x = 1 lies at x = 11 in the world; a
            // copy placed at x = 20 has it at 21. The vector arrives by value, so it can be moved
            // on without another copy.
            spline.SetPoints(std::move(points), Space::Self);
        });
    d.Property("type", &Spline::Type, &Spline::SetType);
    d.Property("sampleRate", &Spline::SampleRate, &Spline::SetSampleRate);
}

void DeclareSplineFollower(Declaration<SplineFollower>& d) {
    // This property refers to another component rather than holding a plain value: the path lives
    // in the Spline, and the follower only points at it.
    d.Property("spline", &SplineFollower::GetSpline, &SplineFollower::SetSpline);
    d.Property("followSpeed", &SplineFollower::FollowSpeed, &SplineFollower::SetFollowSpeed);
    d.Property("follow", &SplineFollower::Follow, &SplineFollower::SetFollow);
    d.Property("percent", &SplineFollower::Percent, &SplineFollower::SetPercent);
}

void DeclareNavMeshAgent(Declaration<NavMeshAgent>& d) {
    d.Property("speed", &NavMeshAgent::Speed, &NavMeshAgent::SetSpeed);
    d.Property("acceleration", &NavMeshAgent::Acceleration, &NavMeshAgent::SetAcceleration);
    d.Property("angularSpeed", &NavMeshAgent::AngularSpeed, &NavMeshAgent::SetAngularSpeed);
    d.Property("stoppingDistance", &NavMeshAgent::StoppingDistance, &NavMeshAgent::SetStoppingDistance);
    // Position and rotation have separate switches, so data can turn off one without the other.
    d.Property("updatePosition", &NavMeshAgent::UpdatePosition, &NavMeshAgent::SetUpdatePosition);
    d.Property("updateRotation", &NavMeshAgent::UpdateRotation, &NavMeshAgent::SetUpdateRotation);
    d.Property("isStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetIsStopped);
}

} // namespace

void RegisterMotionTypes() {
    // Only the strings listed here are known for the enum, so a new curve type needs a pair here
    // as well as its enumerator.
    Enums::Register<CurveType>("CurveType",
                               {{"Linear", CurveType::Linear}, {"CatmullRom", CurveType::CatmullRom}});
    // Each string equals its enumerator's name. Apart from Unset and Linear there are ten
    // families, each with an In, Out and InOut form, which makes 32 names; a new family therefore
    // needs three entries.
    Enums::Register<Ease>("Ease", {{"Unset", Ease::Unset},
                                   {"Linear", Ease::Linear},
                                   {"InSine", Ease::InSine},
                                   {"OutSine", Ease::OutSine},
                                   {"InOutSine", Ease::InOutSine},
                                   {"InQuad", Ease::InQuad},
                                   {"OutQuad", Ease::OutQuad},
                                   {"InOutQuad", Ease::InOutQuad},
                                   {"InCubic", Ease::InCubic},
                                   {"OutCubic", Ease::OutCubic},
                                   {"InOutCubic", Ease::InOutCubic},
                                   {"InQuart", Ease::InQuart},
                                   {"OutQuart", Ease::OutQuart},
                                   {"InOutQuart", Ease::InOutQuart},
                                   {"InQuint", Ease::InQuint},
                                   {"OutQuint", Ease::OutQuint},
                                   {"InOutQuint", Ease::InOutQuint},
                                   {"InExpo", Ease::InExpo},
                                   {"OutExpo", Ease::OutExpo},
                                   {"InOutExpo", Ease::InOutExpo},
                                   {"InCirc", Ease::InCirc},
                                   {"OutCirc", Ease::OutCirc},
                                   {"InOutCirc", Ease::InOutCirc},
                                   {"InBack", Ease::InBack},
                                   {"OutBack", Ease::OutBack},
                                   {"InOutBack", Ease::InOutBack},
                                   {"InBounce", Ease::InBounce},
                                   {"OutBounce", Ease::OutBounce},
                                   {"InOutBounce", Ease::InOutBounce},
                                   {"InElastic", Ease::InElastic},
                                   {"OutElastic", Ease::OutElastic},
                                   {"InOutElastic", Ease::InOutElastic}});
    // The registered name is given as text and is independent of the C++ class name, so renaming
    // the class leaves existing data readable as long as this string stays.
    Types::Register<Animator>("Animator", &DeclareAnimator);
    Types::Register<Spline>("Spline", &DeclareSpline);
    Types::Register<SplineFollower>("SplineFollower", &DeclareSplineFollower);
    Types::Register<NavMeshAgent>("NavMeshAgent", &DeclareNavMeshAgent);
}

} // namespace engine
