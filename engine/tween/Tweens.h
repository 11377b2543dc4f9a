#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

/// The tweens of the current engine: plain value tweens, sequences and the global operations.
class Tweens {
public:
    /// Tweens a float from what the getter reads at the start to an end value through the setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    /// The same, ending quietly once the target object is destroyed.
    static Tween To(const Ref<Object>& target, std::function<float()> getter,
                    std::function<void(float)> setter, float endValue, float duration);
    /// A new, empty sequence; it starts playing with the next tween update.
    static Sequence CreateSequence();
    /// Kills every tween (optionally completing each first); answers how many there were.
    static int KillAll(bool complete = false);
    /// Number of playing top-level tweens and sequences.
    static int ActiveCount();
    /// Reserves room for this many tweens and sequences.
    static void SetCapacity(int tweens, int sequences);
};

} // namespace engine
