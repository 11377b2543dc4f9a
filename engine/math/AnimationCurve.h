#pragma once

#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

/// A curve of keys in time order, cubic Hermite between keys and held at the first and last value outside.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve of the given keys, put in time order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The curve's value at time (0 without keys).
    float Evaluate(float time) const;
    /// Inserts a key in time order; returns its index, or -1 when a key at that time exists.
    int AddKey(Keyframe key);
    /// The keys in time order.
    const std::vector<Keyframe>& Keys() const { return keys_; }
    /// Replaces all keys (put in time order).
    void SetKeys(std::vector<Keyframe> keys);
    /// Number of keys.
    int Length() const { return static_cast<int>(keys_.size()); }

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An S-shaped ease with flat ends from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A flat line at value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
