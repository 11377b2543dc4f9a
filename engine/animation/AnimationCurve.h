#pragma once

#include <vector>

namespace engine {

/// One key of an animation curve: a value at a time with the slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A curve of cubic Hermite segments between keys, as authored for eases, punch-ins and throws.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve through the keys; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A curve from (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// The value at a time; before the first key and after the last the end values hold. 0 without keys.
    float Evaluate(float time) const;
    /// The keys in time order.
    const std::vector<Keyframe>& Keys() const { return keys_; }
    /// Number of keys.
    int Length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
