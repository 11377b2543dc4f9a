#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

/// How a looping tween starts each pass.
enum class LoopType {
    Restart, ///< every pass runs from the start to the end
    Yoyo,    ///< passes alternate forwards and backwards
};

/// The state of one tween or sequence, shared by its handles and the tween manager. A kind of tween
/// overrides Startup (read the start values when it starts) and Apply (set the eased progress).
class TweenCore {
public:
    virtual ~TweenCore() = default;

    /// Reads the start values once the delay is over; answers the distance a speed-based tween covers.
    virtual float Startup() { return 0.0f; }
    /// Sets the target to an eased progress (0 start, 1 end; eases may overshoot).
    virtual void Apply(float /*eased*/) {}

    /// Moves the tween to a time since it began playing (delay included) and runs its callbacks.
    void Goto(float position);
    /// Seconds from the start of play to the end of the last pass (infinite for endless loops).
    float FullDuration() const;
    /// Kills the tween (and a sequence's tweens) and runs the kill callbacks; a second call does nothing.
    void Kill();
    /// Jumps to the end, running the callbacks on the way, then kills the tween.
    void Complete();

    /// What is animated; the tween ends quietly once it is destroyed. Null for plain values and sequences.
    Ref<Object> target;
    bool hasTarget = false;

    float duration = 0.0f; ///< seconds per pass, or units per second once speed-based
    float delay = 0.0f;
    int loops = 1; ///< passes; -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::optional<float> amplitude;
    float period = 0.0f;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool speedBased = false;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    /// A sequence's tweens with their start times.
    struct Child {
        float start;
        std::shared_ptr<TweenCore> tween;
    };
    bool isSequence = false;
    std::vector<Child> children;
    float lastInsertStart = 0.0f; ///< where a joined tween starts

    float position = 0.0f; ///< seconds since play began, delay included
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;

private:
    void EnsureStarted();
    float Eased(float progress) const;
    void GotoChildren(float time, bool backwards);
};

} // namespace engine
