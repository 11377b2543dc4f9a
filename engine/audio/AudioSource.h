#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// Plays clips on its object: one clip at a time (optionally looping) plus any number of one-shots.
/// Sounds run in real time and hold while the listener is paused.
class AudioSource : public Behaviour {
public:
    /// The clip that Play plays.
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    /// Plays the clip from its start (a disabled or inactive source logs and stays silent).
    void Play();
    /// Plays a clip once over whatever plays, at a share of the volume.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// True while the clip or a one-shot sounds.
    bool IsPlaying() const { return time_ >= 0.0f || !oneShots_.empty(); }
    /// Seconds into the clip, or 0 when it does not play.
    float Time() const { return time_ >= 0.0f ? time_ : 0.0f; }
    /// Whether the clip starts again at its end.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// Volume 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    /// Pitch: the speed of playback.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    /// Whether the source is silenced (it still plays on).
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    /// Runs the sounds on by real seconds (the audio service calls it), and tells the back end of
    /// volume and pitch changes of the playing sounds.
    void Advance(float seconds);

    void OnDisable() override;

private:
    bool CanPlay() const;
    /// One sound sent to the back end, and what it was last told.
    struct Voice {
        std::uint64_t handle = 0;
        float left = 0.0f; ///< seconds left (one-shots)
        float scale = 1.0f;
        float volume = 1.0f;
        float pitch = 1.0f;
    };
    Voice Start(const AudioClip& clip, bool oneShot, float volumeScale);
    float VolumeOf(const Voice& voice) const;
    void SendChanges(Voice& voice);
    void Settle();

    std::shared_ptr<const AudioClip> clip_;
    float time_ = -1.0f; ///< -1 while the clip does not play
    Voice clipVoice_;
    std::vector<Voice> oneShots_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
};

} // namespace engine
