#pragma once

namespace engine {

/// One key of an AnimationCurve: a value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope arriving at the key (value per unit of time); infinite holds the previous key's value.
    float inTangent = 0.0f;
    /// Slope leaving the key (value per unit of time); infinite holds this key's value.
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    /// A key with flat tangents.
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

} // namespace engine
