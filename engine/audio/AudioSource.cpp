/*
 * Starts, tracks and ends the sounds of one source, keeping its own clock beside the back end's.
 * Play and PlayOneShot go through Start, which sends the sound out and adds the source to the
 * service's stepper. Advance then moves the clocks, drops finished sounds and passes on volume and
 * pitch changes. Settle takes the source off the stepper once neither the clip nor a one-shot is
 * left.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool AudioSource::CanPlay() const {
    if (!IsActiveAndEnabled()) {
        Log::Format(LogLevel::Warning, "Cannot play a disabled audio source on '{}'", Name());
        return false;
    }
    return AudioService::Current() != nullptr;
}

// Source volume 0.5, scale 0.5 and listener volume 0.8 give 0.2. Mute yields 0 without touching
// the clocks, so unmuting resumes mid-sound.
float AudioSource::VolumeOf(const Voice& voice) const {
    const AudioService* audio = AudioService::Current();
    return mute_ || audio == nullptr ? 0.0f : volume_ * voice.scale * audio->Volume();
}

AudioSource::Voice AudioSource::Start(const AudioClip& clip, bool oneShot, float volumeScale) {
    AudioService& audio = *AudioService::Current();
    Voice voice;
    voice.handle = audio.NextHandle();
    voice.scale = volumeScale;
    voice.left = clip.Length();
    voice.volume = VolumeOf(voice);
    voice.pitch = pitch_;
    AudioPlay play;
    play.clip = clip.Name();
    play.source = Name();
    play.oneShot = oneShot;
    play.loop = !oneShot && loop_;
    play.volume = voice.volume;
    play.pitch = pitch_;
    play.handle = voice.handle;
    audio.Backend().Play(play);
    audio.Playing().Add(this);
    return voice;
}

// Compares with what the back end was last told, so an unchanged sound costs no call.
void AudioSource::SendChanges(Voice& voice) {
    const float volume = VolumeOf(voice);
    if (volume != voice.volume || pitch_ != voice.pitch) {
        voice.volume = volume;
        voice.pitch = pitch_;
        if (AudioService* audio = AudioService::Current()) {
            audio->Backend().Change({voice.handle, volume, pitch_});
        }
    }
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Format(LogLevel::Warning, "Audio source on '{}' has no clip to play", Name());
        return;
    }
    if (!CanPlay()) {
        return;
    }
    time_ = 0.0f;
    clipVoice_ = Start(*clip_, false, 1.0f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Format(LogLevel::Warning, "Audio source on '{}' was asked to play no clip", Name());
        return;
    }
    if (!CanPlay()) {
        return;
    }
    oneShots_.push_back(Start(*clip, true, volumeScale));
}

void AudioSource::Stop() {
    // Read before the state is cleared, since IsPlaying would be false afterwards and the back end
    // would not be told.
    const bool wasPlaying = IsPlaying();
    time_ = -1.0f;
    oneShots_.clear();
    if (wasPlaying) {
        if (AudioService* audio = AudioService::Current()) {
            audio->Backend().Stop(Name());
        }
    }
    Settle();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Advance(float seconds) {
    const float played = seconds * std::fabs(pitch_);
    if (time_ >= 0.0f && clip_) {
        time_ += played;
        if (time_ >= clip_->Length()) {
            // The overshoot carries into the next round: a looping 2 s clip at 1.9 s that plays
            // 0.3 s more lands at 0.2 s.
            time_ = loop_ && clip_->Length() > 0.0f ? std::fmod(time_, clip_->Length()) : -1.0f;
        }
    }
    for (Voice& shot : oneShots_) {
        // One-shots count down in clip seconds, so a 1 s shot at pitch 2 is over after 0.5 real
        // seconds.
        shot.left -= played;
    }
    std::erase_if(oneShots_, [](const Voice& shot) { return shot.left <= 0.0f; });
    if (time_ >= 0.0f) {
        SendChanges(clipVoice_);
    }
    for (Voice& shot : oneShots_) {
        SendChanges(shot);
    }
    Settle();
}

void AudioSource::Settle() {
    if (!IsPlaying()) {
        if (Engine* engine = Engine::Current()) {
            if (AudioService* audio = engine->FindService<AudioService>()) {
                audio->Playing().Remove(this);
            }
        }
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
