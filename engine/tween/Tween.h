#pragma once

#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

/// A handle on a running tween (or sequence). Tweens play as soon as they are made, update after the
/// frame's Update callbacks and are killed once complete. An empty handle is inactive.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    /// Sets the ease (back eases take their overshoot, elastic eases their amplitude, from the second form).
    Tween SetEase(Ease ease);
    Tween SetEase(Ease ease, float overshootOrAmplitude);
    /// Sets an elastic ease's amplitude and period (a share of the duration).
    Tween SetEase(Ease ease, float amplitude, float period);
    /// Eases along a curve over progress 0..1.
    Tween SetEase(const AnimationCurve& curve);
    /// Waits this many seconds before starting.
    Tween SetDelay(float seconds);
    /// Plays this many passes (-1 forever).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Follows real time instead of scaled time (so it runs at time scale 0).
    Tween SetUpdate(bool unscaledTime);
    /// Reads the duration as units per second; the duration follows from the distance at the start.
    Tween SetSpeedBased(bool speedBased = true);
    /// Called after every step of the tween.
    Tween OnUpdate(std::function<void()> callback);
    /// Called once when the tween reaches its end (also through Complete).
    Tween OnComplete(std::function<void()> callback);
    /// Called once when the tween ends for any reason: completed, killed, or its target destroyed.
    Tween OnKill(std::function<void()> callback);

    /// Stops the tween where it is (or, with complete, jumps to the end first).
    void Kill(bool complete = false);
    /// Jumps to the end, running the update and completion callbacks, and kills the tween.
    void Complete();
    /// True until the tween is killed (it is killed once complete).
    bool IsActive() const;
    /// True once the tween reached its end.
    bool IsComplete() const;
    /// Seconds of one pass (for a speed-based tween known once it has started).
    float Duration() const;
    /// True when the handle refers to a tween.
    explicit operator bool() const { return core_ != nullptr; }
    /// The shared state (for sequences and the tween manager).
    const std::shared_ptr<TweenCore>& Core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

} // namespace engine
