/*
 * Computes a fading tremble from scaled time whenever it is asked for, so no per-frame update is
 * needed. Play joins the shake list of CameraService, which sums the offsets; Stop, also run by
 * OnDisable, leaves it. A shake that runs out stays listed until then and adds zero.
 */
#include "engine/camera/ShakeFeedbackPlayer.h"

#include <cmath>

#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Trembles per second; the two axes use unrelated frequencies so the shake does not move on a line.
constexpr float kFrequency = 25.0f;

} // namespace

void ShakeFeedbackPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    startTime_ = Time::ScaledTime();
    started_ = true;
    if (Engine* engine = Engine::Current()) {
        engine->GetService<CameraService>().AddShake(this);
    }
}

void ShakeFeedbackPlayer::Stop() {
    started_ = false;
    if (Engine* engine = Engine::Current()) {
        if (CameraService* service = engine->FindService<CameraService>()) {
            service->RemoveShake(this);
        }
    }
}

bool ShakeFeedbackPlayer::IsPlaying() const {
    return started_ && Time::ScaledTime() - startTime_ < duration_;
}

Vector3 ShakeFeedbackPlayer::Offset() const {
    if (!IsPlaying()) {
        return Vector3::Zero();
    }
    const float elapsed = Time::ScaledTime() - startTime_;
    // With amplitude 0.2 and duration 0.3, 0.15 seconds in gives half strength, 0.1. A zero
    // duration has already failed IsPlaying above.
    const float strength = amplitude_ * (1.0f - elapsed / duration_);
    const float phase = elapsed * kFrequency * 6.2831853f;
    return Vector3(std::sin(phase), std::sin(phase * 1.37f + 1.0f), 0.0f) * strength;
}

void ShakeFeedbackPlayer::OnDisable() {
    Stop();
}

} // namespace engine
