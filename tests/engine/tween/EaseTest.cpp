/*
 * Checks the easing functions against a table of expected values and the Hermite curve against
 * points worked by hand. The table gives an ease's value at a quarter, half and three quarters of
 * the way; the first test walks it and adds the two ends. The second test varies the amplitude and
 * period, which the first leaves at their defaults. The curve test stands apart and uses none of
 * the table.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// The values are eased progress without clamping, so back and elastic rows dip below 0 or rise
// above 1.
struct EaseCase {
    Ease ease;
    float quarter;
    float half;
    float threeQuarters;
};

// Reference values of the usual easing equations (back overshoot 1.70158, elastic amplitude 1, period 0.3).
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.07612047f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::Unset, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, 0.00390625f, 0.0625f, 0.3164062f},
    {Ease::OutQuart, 0.6835938f, 0.9375f, 0.9960938f},
    {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
    {Ease::InQuint, 0.0009765625f, 0.03125f, 0.2373047f},
    {Ease::OutQuint, 0.7626953f, 0.96875f, 0.9990234f},
    {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f},
    {Ease::InExpo, 0.005524272f, 0.03125f, 0.1767767f},
    {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f},
    {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
    {Ease::InCirc, 0.03175416f, 0.1339746f, 0.3385622f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
    {Ease::InOutCirc, 0.0669873f, 0.5f, 0.9330127f},
    {Ease::InBack, -0.06413656f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.087697f, 1.064137f},
    {Ease::InOutBack, -0.09968184f, 0.5f, 1.099682f},
    {Ease::InBounce, 0.02734375f, 0.234375f, 0.5273438f},
    {Ease::OutBounce, 0.4726562f, 0.765625f, 0.9726562f},
    {Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f},
    {Ease::InElastic, -0.005524272f, -0.015625f, 0.08838835f},
    {Ease::OutElastic, 0.9116117f, 1.015625f, 1.005524f},
    {Ease::InOutElastic, -0.0078125f, 0.5f, 1.007812f},
};

TEST(EaseTest, EveryEaseMatchesItsEquationAndSpansZeroToOne) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The default is asked for each ease, because the same argument carries the overshoot of
        // the back eases and the amplitude of the elastic ones.
        const float amplitude = engine::DefaultEaseAmplitude(c.ease);
        const float period = engine::kDefaultElasticPeriod;
        // The ends get a wider tolerance than the middle: the formula 2^(10(t-1)) that fits the
        // InExpo row gives about 0.00098 at t = 0, just within 1e-3.
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.0f, amplitude, period), 0.0f, 1e-3f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.25f, amplitude, period), c.quarter, 1e-5f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.5f, amplitude, period), c.half, 1e-5f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.75f, amplitude, period), c.threeQuarters, 1e-5f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 1.0f, amplitude, period), 1.0f, 1e-3f);
    }
}

TEST(EaseTest, ElasticAmplitudeAndPeriodShapeTheWave) {
    // With amplitude 2 and period 0.5 the phase shift is 0.5 / 2π * asin(1/2), about 0.0417. At t
    // = 0.25 the result is 1 + 2 * 2^-2.5 * sin(150°) = 1.176777.
    EXPECT_NEAR(engine::EvaluateEase(Ease::OutElastic, 0.25f, 2.0f, 0.5f), 1.176777f, 1e-5f);
    EXPECT_NEAR(engine::EvaluateEase(Ease::OutElastic, 0.5f, 2.0f, 0.5f), 0.96875f, 1e-5f);
    // An amplitude below 1 acts as 1.
    EXPECT_NEAR(engine::EvaluateEase(Ease::OutElastic, 0.25f, 0.5f, 0.3f),
                engine::EvaluateEase(Ease::OutElastic, 0.25f, 1.0f, 0.3f), 1e-6f);
}

TEST(AnimationCurveTest, HermiteSegmentsHoldTheirEnds) {
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    // Times outside the keys give the value of the nearest end and do not extend the slope.
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 4.0f);
    const engine::AnimationCurve smooth = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Flat tangents at both ends make this 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // The keys are out of time order on purpose; the results hold only if the curve sorts them.
    const engine::AnimationCurve punch(
        {{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(punch.Evaluate(0.5f), 2.0f);
    // Half way between the keys at 0.5 and 1, with flat tangents, lies the mean of 2 and 1.
    EXPECT_FLOAT_EQ(punch.Evaluate(0.75f), 1.5f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0.0f);
}

} // namespace
