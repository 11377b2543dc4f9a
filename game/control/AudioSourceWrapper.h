#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Makes the audio source on its object obey the music or the sound-effects switch, with an optional
/// random pitch per play or a pitch that rises with each play and sinks back over time.
class AudioSourceWrapper : public engine::Behaviour {
public:
    /// Game seconds within which a second Play is ignored.
    static constexpr float kRepeatGuardSeconds = 0.05f;

    /// Scene data: skip the repeat guard.
    bool forceAlwaysPlay = false;
    /// Scene data: follow the music switch instead of the sound-effects switch.
    bool isMusic = false;
    /// Scene data: play when the object is enabled.
    bool playOnEnabled = false;
    /// Scene data: a random pitch in pitchRange per play.
    bool randomizePitch = false;
    /// Scene data: the pitch rises with each play.
    bool incrementPitch = false;
    /// Scene data: pitch added per play.
    float pitchIncrementAmount = 0.0f;
    /// Scene data: pitch removed per second on the way back to the base.
    float pitchIncrementBurnDown = 0.0f;
    /// Scene data: ceiling of the rising pitch.
    float maxPitch = 2.0f;
    /// Scene data: least and greatest random pitch.
    engine::Vector2 pitchRange{1.0f, 1.0f};

    /// The wrapped source (found on the object at first use).
    engine::AudioSource* AudioSource();
    void SetAudioSource(engine::AudioSource* source) {
        audioSource = engine::Ref<engine::AudioSource>(source);
    }

    /// Plays the source unless played less than kRepeatGuardSeconds ago; silent while the switch is off.
    void Play();
    /// Plays as Play at a set pitch.
    void PlayWithPitch(float pitch);
    /// Plays a clip once at a pitch (silent while the switch is off).
    void PlayWithPitchOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float pitch);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Declare(engine::Declaration<AudioSourceWrapper>& d);

private:
    void PlayChecked(bool allowRandomPitch);
    void SetSourceEnabled(bool enabled);

    float lastTimePlayed = -1.0f;
    bool hasPlayed = false;
    float basePitch = 1.0f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::EventHandle switchHandle = 0;
};

} // namespace game
