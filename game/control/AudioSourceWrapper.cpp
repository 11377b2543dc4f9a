/*
 * Gates the audio source on the same object by the music or sound-effects switch and manages its
 * repeats and pitch. The switch works through the source's enabled state: OnEnable and the change
 * event set it, and the play methods start the source only while it is enabled. Awake records the
 * base pitch, which OnEnable restores and Update drifts back to when the pitch rises per play.
 */
#include "game/control/AudioSourceWrapper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/control/WorldGameSettingsHandler.h"

namespace game {

void AudioSourceWrapper::Declare(engine::Declaration<AudioSourceWrapper>& d) {
    d.Field("forceAlwaysPlay", &AudioSourceWrapper::forceAlwaysPlay);
    d.Field("isMusic", &AudioSourceWrapper::isMusic);
    d.Field("playOnEnabled", &AudioSourceWrapper::playOnEnabled);
    d.Field("randomizePitch", &AudioSourceWrapper::randomizePitch);
    d.Field("incrementPitch", &AudioSourceWrapper::incrementPitch);
    d.Field("pitchIncrementAmount", &AudioSourceWrapper::pitchIncrementAmount);
    d.Field("pitchIncrementBurnDown", &AudioSourceWrapper::pitchIncrementBurnDown);
    d.Field("maxPitch", &AudioSourceWrapper::maxPitch);
    d.Field("pitchRange", &AudioSourceWrapper::pitchRange);
}

// Looks the source up again whenever the reference is empty, so it works even before Awake. It can
// return null, which the callers check.
engine::AudioSource* AudioSourceWrapper::AudioSource() {
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
    }
    return audioSource.Get();
}

void AudioSourceWrapper::SetSourceEnabled(bool enabled) {
    if (engine::AudioSource* source = AudioSource()) {
        source->SetEnabled(enabled);
    }
}

void AudioSourceWrapper::Awake() {
    // Keeps the source off until OnEnable has read the switch.
    SetSourceEnabled(false);
    if (engine::AudioSource* source = AudioSource()) {
        // Has to be read before OnEnable, which writes this value back to the source.
        basePitch = source->Pitch();
    }
}

void AudioSourceWrapper::OnEnable() {
    // OnDisable chooses the event by isMusic again, so the flag must not change while the object
    // is enabled, or the handle would be removed from the wrong event.
    engine::Event<bool>& change = isMusic ? WorldGameSettingsHandler::OnMusicEnabledStatusChanged
                                          : WorldGameSettingsHandler::OnSFXEnabledStatusChanged;
    engine::Ref<AudioSourceWrapper> self(this);
    switchHandle = change.Add(this, [self](bool on) {
        if (self) {
            self->SetSourceEnabled(on);
        }
    });
    const bool on =
        isMusic ? WorldGameSettingsHandler::IsMusicEnabled() : WorldGameSettingsHandler::IsSFXEnabled();
    SetSourceEnabled(on);
    engine::AudioSource* source = AudioSource();
    if (source == nullptr) {
        return;
    }
    source->SetPitch(basePitch);
    // The source was just set from the switch, so Enabled also tells whether sound is allowed.
    // This play goes around the repeat guard and does not stamp lastTimePlayed.
    if (playOnEnabled && source->Enabled()) {
        source->Play();
    }
}

void AudioSourceWrapper::OnDisable() {
    (isMusic ? WorldGameSettingsHandler::OnMusicEnabledStatusChanged
             : WorldGameSettingsHandler::OnSFXEnabledStatusChanged)
        .Remove(switchHandle);
    switchHandle = 0;
}

void AudioSourceWrapper::Play() {
    PlayChecked(true);
}

void AudioSourceWrapper::PlayWithPitch(float pitch) {
    if (engine::AudioSource* source = AudioSource()) {
        source->SetPitch(pitch);
    }
    // Passing false keeps a random pitch from replacing the one just set.
    PlayChecked(false);
}

void AudioSourceWrapper::PlayChecked(bool allowRandomPitch) {
    const float now = engine::Time::ScaledTime();
    // Ignored calls do not renew the stamp: after a play at 2.00, a call at 2.03 is dropped and
    // one at 2.06 plays. hasPlayed lets the first call through at any time.
    if (!forceAlwaysPlay && hasPlayed && now - lastTimePlayed < kRepeatGuardSeconds) {
        return;
    }
    hasPlayed = true;
    lastTimePlayed = now;
    engine::AudioSource* source = AudioSource();
    if (source == nullptr) {
        return;
    }
    // With both pitch flags set, neither the random pitch nor the rise below applies.
    if (allowRandomPitch && randomizePitch && !incrementPitch) {
        source->SetPitch(engine::Random::Range(pitchRange.x, pitchRange.y));
    }
    if (source->IsActiveAndEnabled()) {
        source->Play();
    }
    // Raised after the play, so the first one sounds at the base: from 1.0 with an amount of 0.1,
    // successive quick plays start near 1.0, 1.1 and 1.2, up to maxPitch.
    if (incrementPitch && !randomizePitch) {
        source->SetPitch(std::min(source->Pitch() + pitchIncrementAmount, maxPitch));
    }
}

void AudioSourceWrapper::PlayWithPitchOneShot(const std::shared_ptr<const engine::AudioClip>& clip,
                                              float pitch) {
    engine::AudioSource* source = AudioSource();
    if (source == nullptr) {
        return;
    }
    source->SetPitch(pitch);
    if (source->IsActiveAndEnabled()) {
        source->PlayOneShot(clip);
    }
}

void AudioSourceWrapper::Update() {
    engine::AudioSource* source = incrementPitch ? AudioSource() : nullptr;
    if (source == nullptr) {
        return;
    }
    const float step = pitchIncrementBurnDown * engine::Time::DeltaTime();
    const float pitch = source->Pitch();
    // Snapping within one step stops the pitch from swinging around the base. At 0.5 per second
    // and a 0.02 second frame the step is 0.01, so 1.1 goes to 1.09. A pitch below the base climbs
    // back the same way.
    if (std::abs(pitch - basePitch) <= step) {
        source->SetPitch(basePitch);
    } else {
        source->SetPitch(pitch > basePitch ? pitch - step : pitch + step);
    }
}

} // namespace game
