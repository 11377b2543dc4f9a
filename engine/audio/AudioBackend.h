#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

/// One sound started: what, by which source, and how loud and high.
struct AudioPlay {
    std::string clip;
    std::string source; ///< the source's object name
    bool oneShot = false;
    bool loop = false;
    float volume = 1.0f; ///< after mute, the listener's volume and the one-shot scale
    float pitch = 1.0f;
    /// Names this sound in later changes; a source's new clip replaces its old clip, one-shots add up.
    std::uint64_t handle = 0;
};

/// A playing sound's new volume (after mute and the listener's volume) and pitch.
struct AudioChange {
    std::uint64_t handle = 0;
    float volume = 1.0f;
    float pitch = 1.0f;
};

/// Where sounds go: a device in the windowed build; by default the record below.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// A sound starts.
    virtual void Play(const AudioPlay& play) = 0;
    /// Every sound of a source stops (the source's object name).
    virtual void Stop(const std::string& source) = 0;
    /// The listener paused or resumed everything.
    virtual void SetPaused(bool paused) = 0;
    /// A playing sound's volume or pitch changed.
    virtual void Change(const AudioChange& change) = 0;
};

/// The headless back end: remembers what was asked to play.
class RecordingAudioBackend : public AudioBackend {
public:
    void Play(const AudioPlay& play) override { plays_.push_back(play); }
    void Stop(const std::string& source) override { stops_.push_back(source); }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Change(const AudioChange& change) override { changes_.push_back(change); }

    /// Every sound started, in order.
    const std::vector<AudioPlay>& Plays() const { return plays_; }
    /// Every stopped source, in order.
    const std::vector<std::string>& Stops() const { return stops_; }
    /// Every change of a playing sound, in order.
    const std::vector<AudioChange>& Changes() const { return changes_; }
    /// Whether the listener has paused everything.
    bool Paused() const { return paused_; }
    /// Forgets what was recorded.
    void Clear() {
        plays_.clear();
        stops_.clear();
        changes_.clear();
    }

private:
    std::vector<AudioPlay> plays_;
    std::vector<std::string> stops_;
    std::vector<AudioChange> changes_;
    bool paused_ = false;
};

} // namespace engine
