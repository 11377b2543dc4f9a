#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

/// Scalar math with the engine's float conventions (angles in degrees unless the name says radians).
class Mathf {
public:
    /// Pi as a float.
    static constexpr float PI = 3.14159274f;
    /// Positive infinity.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Negative infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    /// Degrees to radians factor.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    /// Radians to degrees factor.
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    /// The smallest positive (subnormal) float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    /// Sine of an angle in radians.
    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    /// Cosine of an angle in radians.
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    /// Tangent of an angle in radians.
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    /// Arc-sine in radians.
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    /// Arc-cosine in radians.
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    /// Arc-tangent in radians.
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    /// Angle in radians of the point (x, y) seen from the origin.
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    /// Square root.
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    /// f raised to the power p.
    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    /// e raised to the power p.
    static float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
    /// Natural logarithm.
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    /// Logarithm of f in base p.
    static float Log(float f, float p) {
        return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
    }
    /// Base-10 logarithm.
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

    /// Absolute value.
    static float Abs(float f) { return std::fabs(f); }
    /// Absolute value.
    static int Abs(int value) { return value < 0 ? -value : value; }
    /// The smaller of two values.
    static float Min(float a, float b) { return a < b ? a : b; }
    /// The smaller of two values.
    static int Min(int a, int b) { return a < b ? a : b; }
    /// The smallest of a list; 0 for an empty list.
    static float Min(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::min(values);
    }
    /// The smallest of a list; 0 for an empty list.
    static int Min(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::min(values); }
    /// The larger of two values.
    static float Max(float a, float b) { return a > b ? a : b; }
    /// The larger of two values.
    static int Max(int a, int b) { return a > b ? a : b; }
    /// The largest of a list; 0 for an empty list.
    static float Max(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::max(values);
    }
    /// The largest of a list; 0 for an empty list.
    static int Max(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::max(values); }
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    /// Rounds halves to even.
    static float Round(float f) { return std::nearbyint(f); }
    /// Rounds halves to even.
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    /// Largest whole number not above f.
    static float Floor(float f) { return std::floor(f); }
    /// Largest integer not above f.
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    /// Smallest whole number not below f.
    static float Ceil(float f) { return std::ceil(f); }
    /// Smallest integer not below f.
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

    /// value limited to min..max.
    static float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    /// value limited to min..max.
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    /// value limited to 0..1.
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// Linear interpolation with t clamped to 0..1.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// Linear interpolation, extrapolating outside 0..1.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to 0..1; 0 when a equals b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Interpolation between angles in degrees along the shorter way, t clamped to 0..1.
    static float LerpAngle(float a, float b, float t);
    /// Hermite ease between from and to, t clamped to 0..1.
    static float SmoothStep(float from, float to, float t);

    /// t wrapped into 0..length.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    /// t bouncing between 0 and length.
    static float PingPong(float t, float length);
    /// Shortest signed difference from current to target in degrees (-180..180].
    static float DeltaAngle(float current, float target);
    /// current moved towards target by at most maxDelta.
    static float MoveTowards(float current, float target, float maxDelta);
    /// As MoveTowards for angles in degrees, along the shorter way.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    /// Critically damped spring towards target; currentVelocity carries between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// As SmoothDamp for angles in degrees, along the shorter way.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    /// Whether two floats are equal within float precision.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    /// Whether value is a positive power of two.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// The smallest power of two not below value (0 for 0).
    static int NextPowerOfTwo(int value);
    /// The power of two nearest to value (the larger one on a tie).
    static int ClosestPowerOfTwo(int value);

    /// Gradient noise in 0..1, the same for the same point.
    static float PerlinNoise(float x, float y);
};

} // namespace engine
