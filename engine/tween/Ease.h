#pragma once

namespace engine {

/// Easing of a tween's progress. `Unset` is the default ease, `OutQuad`.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// Overshoot of the back eases unless a tween sets its own.
inline constexpr float kDefaultBackOvershoot = 1.70158f;
/// Amplitude of the elastic eases unless a tween sets its own (values below 1 act as 1).
inline constexpr float kDefaultElasticAmplitude = 1.0f;
/// Period of the elastic eases as a share of the tween's duration, unless a tween sets its own.
inline constexpr float kDefaultElasticPeriod = 0.3f;

/// The amplitude an ease uses when a tween sets none: the back overshoot, the elastic amplitude, else 0.
float DefaultEaseAmplitude(Ease ease);

/// The eased value of progress t (0..1). `amplitude` is the overshoot of the back eases and the
/// amplitude of the elastic ones; `period` (a share of the duration) only shapes the elastic ones.
float EvaluateEase(Ease ease, float t, float amplitude, float period);

} // namespace engine
