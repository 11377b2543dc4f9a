/*
 * Maps a tween's progress to an eased value through one switch, with helpers for the bounce,
 * elastic and power curves. In-out forms are mostly built by InOut from an in curve and an out
 * curve. The functions keep no state, so they can be called in any order. The back and elastic
 * curves leave the range 0..1 on the way.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal curvature, with each later one centred by shifting t. As n equals d
// squared, the first reaches 1 at t = 1 / d, and the added constants are the low points that let
// the others meet at 1. For t = 0.5 the second applies: t becomes about -0.045 and the result is
// about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic wave of the given amplitude start at 0.
float ElasticShift(float& amplitude, float period) {
    // The inverse sine below has no value for 1 / amplitude above 1. The raised amplitude goes
    // back to the caller through the reference, so its wave matches the shift.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        // The general formula gives the same for an amplitude of 1, since asin(1) is a quarter
        // turn.
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // The ends are returned exactly, because the decaying wave would still leave up to 2^-10 of
    // the amplitude at t = 0.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float s = ElasticShift(amplitude, period);
    t -= 1.0f;
    // The shift makes the sine equal -1 / amplitude at t = 1, so the wave lands on 1 whatever the
    // amplitude.
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float s = ElasticShift(amplitude, period);
    // The wave starts at -1 and the added 1 brings that to 0. It then dies out around 1.
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

// The in-out form of a pair of eases: the in ease over the first half, the out ease over the second.
template <typename In, typename Out>
float InOut(float t, In in, Out out) {
    // Both halves meet at 0.5. With the quadratic pair, t = 0.25 gives 0.25 * 0.5 = 0.125 and t =
    // 0.75 gives 0.5 + 0.75 * 0.5 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 0.5f + out(t * 2.0f - 1.0f) * 0.5f;
}

float Power(float t, int power) {
    float result = 1.0f;
    for (int i = 0; i < power; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int power) {
    return Power(t, power);
}

float OutPower(float t, int power) {
    // The in curve turned half round: t = 0.5 with power 3 gives 1 - 0.125 = 0.875.
    return 1.0f - Power(1.0f - t, power);
}

} // namespace

float DefaultEaseAmplitude(Ease ease) {
    switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return kDefaultBackOvershoot;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return kDefaultElasticAmplitude;
    default:
        return 0.0f;
    }
}

// t is not clamped here, and the circular eases would take the root of a negative number for a t
// outside 0..1.
float EvaluateEase(Ease ease, float t, float amplitude, float period) {
    // The elastic curves divide by the period, so zero or less selects the default. An amplitude
    // of 0 is not replaced: it gives the back eases no overshoot.
    if (period <= 0.0f) {
        period = kDefaultElasticPeriod;
    }
    const float s = amplitude;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return InPower(t, 2);
    // Shares the result of OutQuad, so a tween without an ease still slows towards its end.
    case Ease::Unset:
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOut(
            t, [](float u) { return InPower(u, 2); }, [](float u) { return OutPower(u, 2); });
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOut(
            t, [](float u) { return InPower(u, 3); }, [](float u) { return OutPower(u, 3); });
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOut(
            t, [](float u) { return InPower(u, 4); }, [](float u) { return OutPower(u, 4); });
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOut(
            t, [](float u) { return InPower(u, 5); }, [](float u) { return OutPower(u, 5); });
    case Ease::InExpo:
        // The power alone would give 2^-10, about 0.001, at t = 0, so the start would not be
        // exact.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return InOut(
            t, [](float u) { return u <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (u - 1.0f)); },
            [](float u) { return u >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * u); });
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return InOut(
            t, [](float u) { return 1.0f - std::sqrt(1.0f - u * u); },
            [](float u) { return std::sqrt(1.0f - (u - 1.0f) * (u - 1.0f)); });
    case Ease::InBack:
        // Negative while t is below s / (s + 1). With the default overshoot that is about 0.63,
        // and the lowest value is about -0.1 near t = 0.42.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
        // InBack turned half round, so it passes 1 before settling back on it.
        return (t - 1.0f) * (t - 1.0f) * ((s + 1.0f) * (t - 1.0f) + s) + 1.0f;
    case Ease::InOutBack:
        // The in-out form overshoots less on each side, as is usual for this ease.
        return InOut(
            t, [s](float u) { return u * u * ((s * 1.525f + 1.0f) * u - s * 1.525f); },
            [s](float u) {
                return (u - 1.0f) * (u - 1.0f) * ((s * 1.525f + 1.0f) * (u - 1.0f) + s * 1.525f) + 1.0f;
            });
    case Ease::InBounce:
        // The bounce played backwards and upside down, so the small bounces come first.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(
            t, [](float u) { return 1.0f - OutBounce(1.0f - u); }, OutBounce);
    case Ease::InElastic:
        return InElastic(t, amplitude, period);
    case Ease::OutElastic:
        return OutElastic(t, amplitude, period);
    case Ease::InOutElastic:
        // Each half runs its own 0..1, so a period of 0.3 covers 0.15 of the whole tween here.
        return InOut(
            t, [=](float u) { return InElastic(u, amplitude, period); },
            [=](float u) { return OutElastic(u, amplitude, period); });
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

} // namespace engine
