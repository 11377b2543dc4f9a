/*
 * Pins down the scalar math helpers, mostly at the places where implementations tend to differ:
 * halves, ties, zero, wrap-around and empty input. Simple functions are checked against tables or
 * single values. SmoothDamp is stateful through the velocity the caller passes by reference, so
 * its checks follow one another and depend on that variable. Noise has no listed values and is
 * checked by its properties instead.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace {

using engine::Mathf;

TEST(MathfTest, RoundsHalvesToEven) {
    struct Case {
        float value;
        float rounded;
        int floor;
        int ceil;
    };
    // A half goes to the even neighbour: 0.5 to 0, 1.5 to 2, and both 2.5 and -2.5 to a magnitude
    // of 2. Floor and ceiling follow the sign, so -1.5 gives -2 and -1.
    const Case cases[] = {
        {0.5f, 0.0f, 0, 1},   {1.5f, 2.0f, 1, 2},     {2.5f, 2.0f, 2, 3},     {3.5f, 4.0f, 3, 4},
        {-0.5f, 0.0f, -1, 0}, {-1.5f, -2.0f, -2, -1}, {-2.5f, -2.0f, -3, -2}, {2.4f, 2.0f, 2, 3},
        {2.6f, 3.0f, 2, 3},   {-2.6f, -3.0f, -3, -2}, {7.0f, 7.0f, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathfTest, ApproximatelyScalesWithMagnitudeAndFloorsAtEightEpsilon) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The allowed gap grows with the values: 0.5 passes at a million, while 0.00001 fails at one.
    // Near zero the fixed floor takes over, which accepts 7 epsilon but not 1e-40.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},      {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, Mathf::Epsilon, true}, {0.0f, 7.0f * Mathf::Epsilon, true},
        {0.0f, 1e-40f, false},      {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
}

TEST(MathfTest, SmoothDampCarriesVelocityBetweenCalls) {
    // Hand-evaluated steps of the spring: omega = 2, x = 0.2, decay = 1 / 1.22108.
    float velocity = 0.0f;
    // The gap is -10 and the spring term (0 + 2 * -10) * 0.1 = -2, so the result is 10 - 12 /
    // 1.22108 = 0.172634. The new velocity is 2 * 2 / 1.22108 = 3.275789.
    float first = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(first, 0.172634f, 1e-5f);
    EXPECT_NEAR(velocity, 3.275789f, 1e-5f);
    float second = Mathf::SmoothDamp(first, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(second, 0.610558f, 1e-5f);
    EXPECT_NEAR(velocity, 5.365396f, 1e-5f);

    float fresh = 0.0f;
    // The same position with no stored velocity moves less than the second step above, so callers
    // must keep the variable between frames.
    EXPECT_NEAR(Mathf::SmoothDamp(first, 10.0f, fresh, 1.0f, Mathf::Infinity, 0.1f), 0.342288f, 1e-5f);

    float limited = 0.0f;
    // The speed limit times the smooth time caps the gap at 1 instead of 10, so both results are a
    // tenth of the first step's.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, limited, 1.0f, 1.0f, 0.1f), 0.0172634f, 1e-6f);
    EXPECT_NEAR(limited, 0.3275789f, 1e-6f);
}

TEST(MathfTest, SmoothDampStopsOnTargetWithoutOvershootOrNaN) {
    float velocity = 100.0f;
    // At velocity 100 the step would shoot past 10, so the value is put on the target and the
    // velocity is cleared.
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A paused frame (zero step) while resting on the target.
    velocity = 0.0f;
    // A velocity worked out as distance over time would be 0 / 0 here, and a NaN would spoil every
    // later call.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Angles go the short way round: from 350 towards 10 means upwards through 360.
    velocity = 0.0f;
    float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_GT(angle, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // Exactly half a turn keeps its positive sign, and 540 is first reduced to 180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // The factor is limited to 1, and the result is 350 + 20 = 370: it is not wrapped back to 10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the 20 degrees left returns the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathfTest, ScalarHelpersAtTheirEdges) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // The remainder is never negative: -1 wraps to 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // 4 is one past the turning point at 3, so it comes back to 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // Zero counts as positive.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(12, 0, 10), 10);
    EXPECT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
    EXPECT_EQ(Mathf::Min({3, 9, -1}), -1);
    // An empty list gives 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
}

TEST(MathfTest, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next;
        int closest;
    };
    // 5 is nearer to 4 than to 8, while 6 is equally far from both and goes up. Zero is not a
    // power of two and stays 0.
    const Case cases[] = {
        {0, false, 0, 0}, {1, true, 1, 1}, {5, false, 8, 4},
        {6, false, 8, 8}, {8, true, 8, 8}, {1000, false, 1024, 1024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(MathfTest, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // The two limits start swapped, so the first sample already replaces them with real values.
    float low = 1.0f;
    float high = 0.0f;
    // The 400 samples run along a slanted line through negative and positive coordinates, mostly
    // off the whole numbers.
    for (int i = -200; i < 200; ++i) {
        float x = i * 0.173f;
        float y = i * -0.291f + 3.7f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        // Continuous: a tiny step moves the value only a little.
        EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
        low = Mathf::Min(low, n);
        high = Mathf::Max(high, n);
    }
    // A constant result would pass the checks in the loop; the spread required here rules that
    // out.
    EXPECT_LT(low, 0.35f);
    EXPECT_GT(high, 0.65f);
}

} // namespace
