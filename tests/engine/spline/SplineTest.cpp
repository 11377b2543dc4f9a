/*
 * Measures a straight-legged road of known length, projects points onto it and lets a follower
 * drive along it. Positions along the curve are fractions from 0 to 1 of the length, so distances
 * are divided by 7 throughout. The fixture builds the road, and the tests then move it, change its
 * curve type or run frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

class SplineTest : public testing_support::EngineTest {
protected:
    // The object is moved to x = 10 before the world points are set, because they are stored
    // relative to it: (13, 0, 0) becomes (3, 0, 0).
    SplineTest() {
        engine::GameObject* object = engine::GameObject::Create("road");
        object->GetTransform().SetPosition({10, 0, 0});
        spline = object->AddComponent<engine::Spline>();
        spline->SetType(engine::CurveType::Linear);
        // An L of 3 then 4 units, given in world space.
        spline->SetPoints({{10, 0, 0}, {13, 0, 0}, {13, 0, 4}});
    }
    engine::Spline* spline = nullptr;
};

TEST_F(SplineTest, LengthPositionsAndTravelFollowTheDistance) {
    EXPECT_FLOAT_EQ(spline->Length(), 7.0f);
    const engine::SplineSample corner = spline->Evaluate(3.0f / 7.0f);
    EXPECT_NEAR(corner.position.x, 13.0f, 1e-4f);
    // Five units along is 3 on the first leg and 2 on the second, hence z = 2.
    const engine::SplineSample late = spline->Evaluate(5.0f / 7.0f);
    EXPECT_NEAR(late.position.z, 2.0f, 1e-4f);
    EXPECT_NEAR(late.forward.z, 1.0f, 1e-4f);
    // Travel turns a distance into a fraction: 3.5 / 7 is 0.5. The next two calls would leave the
    // range and stop at 1 and 0.
    EXPECT_NEAR(spline->Travel(0.0f, 3.5f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(spline->Travel(0.9f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(spline->Travel(0.1f, -5.0f), 0.0f);
    // Points are kept in the object's space: moving the object moves the road.
    EXPECT_EQ(spline->GetPoints(engine::Space::Self)[1], Vector3(3, 0, 0));
    // Moving the object from x = 10 to 0 takes the end of the road from 13 to 3.
    spline->GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(spline->EvaluatePosition(1.0f).x, 3.0f, 1e-4f);
}

TEST_F(SplineTest, ProjectionFindsTheNearestPoint) {
    struct Case {
        Vector3 point;
        float percent;
    };
    const Case cases[] = {
        {{11.5f, 5.0f, -1.0f}, 1.5f / 7.0f}, // above the first leg
        {{20.0f, 0.0f, 2.0f}, 5.0f / 7.0f},  // beside the second leg
        {{0.0f, 0.0f, 0.0f}, 0.0f},          // before the start
        {{13.0f, 0.0f, 9.0f}, 1.0f},         // past the end
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(spline->Project(c.point).percent, c.percent, 1e-4f);
    }
    // A smooth curve passes through its points and its length exceeds the straight legs' chord.
    spline->SetType(engine::CurveType::CatmullRom);
    // The straight line from start to end is 5 long, from sides of 3 and 4.
    EXPECT_GT(spline->Length(), 5.0f);
    EXPECT_NEAR(spline->Project({13, 0, 0}).position.x, 13.0f, 0.05f);
}

TEST_F(SplineTest, FollowerDrivesToTheEndAndReportsItOnce) {
    engine::GameObject* vehicle = engine::GameObject::Create("vehicle");
    auto* follower = vehicle->AddComponent<engine::SplineFollower>();
    follower->SetSpline(spline);
    follower->SetFollowSpeed(2.0f);
    follower->SetPercent(0.0f);
    int ends = 0;
    follower->OnEndReached.Add([&] { ++ends; });
    // Two frames of 0.25 seconds at speed 2 cover 1 unit, from x = 10 to 11.
    RunFrames(2, 0.25f);
    EXPECT_NEAR(vehicle->GetTransform().Position().x, 11.0f, 1e-4f);
    // Another 5 seconds would cover 10 units where 6 remain, so many frames run after arrival. The
    // count of 1 shows that they do not report the end again.
    RunFrames(20, 0.25f);
    EXPECT_FLOAT_EQ(follower->Percent(), 1.0f);
    EXPECT_NEAR(vehicle->GetTransform().Position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(vehicle->GetTransform().Forward().z, 1.0f, 1e-4f);
    EXPECT_EQ(ends, 1);
}

} // namespace
