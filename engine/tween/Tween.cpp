/*
 * Changes or ends the TweenCore that a handle shares with the manager. Setters skip an empty
 * handle and return a copy of the handle, so chained calls all act on the same core.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // Leftovers of an earlier ease are cleared. The curve matters most, since Eased prefers it
        // and would ignore the new ease.
        core_->amplitude.reset();
        core_->period = 0.0f;
        core_->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    // Has to come first, because the plain form resets the amplitude set below.
    SetEase(ease);
    if (core_) {
        core_->amplitude = overshootOrAmplitude;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float amplitude, float period) {
    SetEase(ease, amplitude);
    if (core_) {
        core_->period = period;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) {
    if (core_) {
        core_->curve = curve;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (core_) {
        core_->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 gives -1 and 3 stays 3.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) {
    if (core_) {
        core_->unscaled = unscaledTime;
    }
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) {
    // Refused after the start, when EnsureStarted has already settled what the duration means.
    if (core_ && !core_->started) {
        core_->speedBased = speedBased;
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
    if (core_) {
        core_->onUpdate = std::move(callback);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    if (core_) {
        core_->onComplete = std::move(callback);
    }
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) {
    if (core_) {
        core_->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_) {
        return;
    }
    if (complete) {
        core_->Complete();
    }
    // Complete leaves a tween inside a sequence untouched, so this call is what ends it; for
    // others the second kill does nothing.
    core_->Kill();
}

void Tween::Complete() {
    if (core_) {
        core_->Complete();
    }
}

bool Tween::IsActive() const {
    return core_ != nullptr && !core_->killed;
}

bool Tween::IsComplete() const {
    return core_ != nullptr && core_->complete;
}

float Tween::Duration() const {
    // Until a speed-based tween starts, the field holds a speed, not seconds.
    if (!core_ || (core_->speedBased && !core_->started)) {
        return 0.0f;
    }
    return core_->duration;
}

} // namespace engine
