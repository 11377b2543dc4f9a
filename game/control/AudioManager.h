#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Plays the game's music on one looping source and its sound effects on a pool of one-shot sources
/// used in turn: by clip, by tag from the scene's table, or by tag through a queue that holds no tag
/// twice. Kept across scene loads.
class AudioManager : public engine::Singleton<AudioManager> {
public:
    /// One entry of the tag table.
    struct AudioClipDetails {
        /// The tag the game plays it by.
        std::string tag;
        /// The sound.
        std::shared_ptr<const engine::AudioClip> clip;

        static void Declare(engine::Declaration<AudioClipDetails>& d) {
            d.Field("tag", &AudioClipDetails::tag);
            d.Field("clip", &AudioClipDetails::clip);
        }
    };

    /// One-shot sources in the pool.
    static constexpr int kPooledSources = 10;
    /// Unscaled seconds that must pass after a one-shot before an overlap-checked or queued one starts.
    static constexpr float kOverlapSeconds = 0.1f;

    /// Scene data: whether music plays at all.
    bool playMusic = true;
    /// Scene data: the tag table.
    std::vector<AudioClipDetails> allClips;
    /// Scene data: the music track.
    std::shared_ptr<const engine::AudioClip> currentMusicClip;
    /// Scene data: the sounds of falling chunks.
    std::vector<std::shared_ptr<const engine::AudioClip>> fallingDebrisClips;
    /// Scene data: the sound of a collapsing building.
    std::shared_ptr<const engine::AudioClip> collapseBuildingClip;
    /// Music volume while music is on.
    float musicVolumeDefault = 0.25f;

    /// Plays the first table entry with the tag once at pitch 1, when sound effects are on.
    void PlaySoundNow(const std::string& tag);
    /// Plays the clip once at pitch 1 when sound effects are on and, with checkOverlap, the last one-shot
    /// began at least kOverlapSeconds ago.
    void PlaySoundNow(const std::shared_ptr<const engine::AudioClip>& clip, bool checkOverlap);
    /// As above, at a pitch.
    void PlaySoundNow(const std::shared_ptr<const engine::AudioClip>& clip, float pitch, bool checkOverlap);
    /// Queues the tag unless it waits already (sound effects on), then plays the next one if it may.
    void AddSoundToQueue(const std::string& tag);
    /// A random falling-chunk sound at a random pitch, overlap-checked.
    void PlayFallingClip();
    /// The collapse sound at a random pitch, always heard.
    void PlayCollapseClip();
    /// Makes the clip the music (ignored when already current unless overridden) and plays it looping
    /// once the game has started.
    void PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip, bool overrideSameClipEnforcement);
    /// Music volume: musicVolumeDefault when on, else 0.
    void SetMusicOnStatus(bool on);

    /// The music source.
    engine::AudioSource* MusicSource() const { return musicSource.Get(); }
    /// The pooled one-shot sources, the next one first.
    std::vector<engine::AudioSource*> PooledSources() const;
    /// Tags waiting in the queue, the next one first.
    const std::deque<std::string>& QueuedSounds() const { return audioQueue; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<AudioManager>& d);

private:
    engine::AudioSource* NextSource();
    bool OverlapPassed() const;
    bool QueueMayPlay() const;
    void PlayNextQueued();

    std::deque<engine::Ref<engine::AudioSource>> audioSources;
    std::deque<std::string> audioQueue;
    float lastAudioTime = -1.0f;
    engine::Ref<engine::AudioSource> musicSource;
    bool hasGameStarted = false;
};

} // namespace game
