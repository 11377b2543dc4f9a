#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A camera-shake feedback: once played, the brain's camera trembles by up to the amplitude (world
/// units), fading out over the duration (scaled seconds).
class ShakeFeedbackPlayer : public Behaviour {
public:
    /// Starts the shake (again from full strength when it plays).
    void Play();
    /// Ends the shake at once.
    void Stop();
    /// True while the shake runs.
    bool IsPlaying() const;
    /// Largest offset.
    float Amplitude() const { return amplitude_; }
    void SetAmplitude(float amplitude) { amplitude_ = amplitude; }
    /// Seconds the shake lasts.
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }

    /// The shake's offset now, in the camera's own axes (zero once over).
    Vector3 Offset() const;

    void OnDisable() override;

private:
    float amplitude_ = 0.2f;
    float duration_ = 0.3f;
    float startTime_ = 0.0f;
    bool started_ = false;
};

} // namespace engine
