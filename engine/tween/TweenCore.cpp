#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace engine {

float TweenCore::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return delay + duration * static_cast<float>(loops);
}

float TweenCore::Eased(float progress) const {
    if (curve) {
        return curve->Evaluate(progress);
    }
    const Ease used = isSequence && ease == Ease::Unset ? Ease::Linear : ease;
    return EvaluateEase(used, progress, amplitude.value_or(DefaultEaseAmplitude(used)), period);
}

void TweenCore::EnsureStarted() {
    if (started) {
        return;
    }
    started = true;
    const float distance = Startup();
    if (speedBased && !isSequence) {
        duration = duration > 0.0f ? distance / duration : 0.0f;
    }
}

void TweenCore::Goto(float newPosition) {
    const float previous = position;
    position = newPosition;
    if (newPosition < delay) {
        // Before the start (a sequence rewinding for its next pass): completion resets, so callbacks and
        // tweens placed later fire again in the next pass.
        if (started && isSequence) {
            GotoChildren(-1.0f, true);
        }
        complete = false;
        return;
    }
    EnsureStarted();
    const float full = FullDuration();
    const bool ends = newPosition >= full || duration <= 0.0f;
    if (ends && complete && previous >= full) {
        return; // finished before and still finished: nothing moves
    }
    if (hasTarget && !target) {
        return; // the target is gone; the manager ends a top-level tween
    }
    const float local = newPosition - delay;
    int pass = 0;
    float passTime = duration;
    if (ends) {
        pass = loops > 0 ? loops - 1 : 0;
    } else {
        pass = static_cast<int>(std::floor(local / duration));
        passTime = local - static_cast<float>(pass) * duration;
    }
    float progress = duration > 0.0f ? passTime / duration : 1.0f;
    const bool backwards = loopType == LoopType::Yoyo && pass % 2 == 1;
    if (backwards) {
        progress = 1.0f - progress;
    }
    if (isSequence) {
        GotoChildren(Eased(progress) * duration, newPosition < previous || backwards);
    } else {
        Apply(Eased(progress));
    }
    if (onUpdate) {
        onUpdate();
    }
    if (ends && !complete) {
        complete = true;
        if (onComplete) {
            onComplete();
        }
    } else if (!ends) {
        complete = false;
    }
}

void TweenCore::GotoChildren(float time, bool backwards) {
    // Moving backwards, later tweens are undone first so that earlier ones set the final pose.
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        Child& child = children[backwards ? count - 1 - i : i];
        if (!child.tween->killed) {
            child.tween->Goto(time - child.start);
        }
    }
}

void TweenCore::Kill() {
    if (killed) {
        return;
    }
    killed = true;
    for (Child& child : children) {
        child.tween->Kill();
    }
    if (onKill) {
        onKill();
    }
}

void TweenCore::Complete() {
    if (killed || inSequence) {
        return;
    }
    EnsureStarted();
    if (loops < 0) {
        // An endless tween completes at the end of the pass it is in.
        const float local = position > delay ? position - delay : 0.0f;
        loops = duration > 0.0f ? static_cast<int>(std::floor(local / duration)) + 1 : 1;
    }
    Goto(FullDuration());
    Kill();
}

} // namespace engine
