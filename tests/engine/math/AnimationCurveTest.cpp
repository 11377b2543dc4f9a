/*
 * Samples animation curves at, between and beyond their keys, then checks how keys are inserted.
 * Every curve is compared at listed times with values worked out by hand.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EvaluatesKeysAndHoldsOutsideTheirRange) {
    struct Sample {
        float time;
        float value;
    };
    struct Case {
        const char* name;
        AnimationCurve curve;
        std::vector<Sample> samples;
    };
    // In "slopes" the keys are given out of order and must be sorted. Leaving 0 with slope 2 and
    // reaching 1 with slope 0, the midpoint is 0.5 + 0.125 * 2 = 0.75. An infinite tangent holds
    // the earlier value until the next key, and a NaN time gives the first key's value.
    const Case cases[] = {
        {"linear",
         AnimationCurve::Linear(0, 0, 2, 10),
         {{-1, 0}, {0, 0}, {0.5f, 2.5f}, {1, 5}, {2, 10}, {3, 10}}},
        // Flat tangents: Hermite weights 0.15625 at a quarter and 0.84375 at three quarters.
        {"ease",
         AnimationCurve::EaseInOut(0, 0, 2, 10),
         {{-5, 0}, {0.5f, 1.5625f}, {1, 5}, {1.5f, 8.4375f}, {9, 10}}},
        {"constant", AnimationCurve::Constant(1, 4, 3), {{0, 3}, {2, 3}, {5, 3}}},
        {"slopes",
         AnimationCurve({Keyframe(1, 1, 0, 0), Keyframe(0, 0, 0, 2)}),
         {{0.5f, 0.75f}, {std::numeric_limits<float>::quiet_NaN(), 0}}},
        {"stepped",
         AnimationCurve({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)}),
         {{0.99f, 1}, {1, 5}}},
        {"single", AnimationCurve::Linear(2, 7, 2, 9), {{0, 7}, {2, 7}, {3, 7}}},
        {"empty", AnimationCurve(), {{0.5f, 0}}},
    };
    for (const Case& c : cases)
        for (const Sample& s : c.samples)
            EXPECT_NEAR(c.curve.Evaluate(s.time), s.value, 1e-5f) << c.name << " at " << s.time;
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesTakenTimes) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // AddKey returns the index where the key landed, or -1 if its time is taken.
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 4)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, 2)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 9)), -1);
    ASSERT_EQ(curve.Length(), 4);
    // The key added at -1 moved this one from index 1 to 2, and the refused key did not replace
    // its value.
    EXPECT_EQ(curve.Keys()[2].value, 4.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 4.0f);
    EXPECT_EQ(curve.Evaluate(-2), 2.0f);
}

} // namespace
