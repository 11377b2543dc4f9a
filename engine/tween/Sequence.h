#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A tween made of tweens on one timeline. Added tweens stop playing on their own and run at their place
/// in the sequence; each keeps its own delay, ease and callbacks. Speed-based tweens cannot be added.
class Sequence : public Tween {
public:
    /// An empty, playing sequence (see Tweens::CreateSequence).
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

    /// Adds a tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Adds a tween starting together with the tween added last.
    Sequence& Join(const Tween& tween);
    /// Adds a tween at a time of the timeline (it becomes the one later tweens join).
    Sequence& Insert(float atTime, const Tween& tween);
    /// Adds an empty stretch at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds a call at the end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Adds a call at a time of the timeline.
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    void Place(float atTime, const Tween& tween);
};

} // namespace engine
