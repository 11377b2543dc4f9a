#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/frame/FrameStepper.h"

namespace engine {

/// The engine's audio: the listener's pause and volume, the back end, and the clock of playing sources
/// (real time, held while paused).
class AudioService : public EngineService {
public:
    explicit AudioService(Engine& engine);

    /// The current engine's audio, or null without an engine.
    static AudioService* Current();

    /// Where sounds go (the recording back end unless replaced).
    AudioBackend& Backend() { return *backend_; }
    /// The recording back end, or null once another one is used.
    RecordingAudioBackend* Recording() { return backend_ == &recording_ ? &recording_ : nullptr; }
    /// Sends sounds elsewhere (the windowed build's device); null returns to the recording.
    void SetBackend(AudioBackend* backend) { backend_ = backend != nullptr ? backend : &recording_; }

    /// Whether the listener pauses every sound.
    bool Paused() const { return paused_; }
    void SetPaused(bool paused);
    /// The listener's volume, 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    /// A handle no sound of this engine had before.
    std::uint64_t NextHandle() { return ++lastHandle_; }
    /// The playing sources, run on in real time while not paused.
    FrameStepper& Playing() { return playing_; }

private:
    RecordingAudioBackend recording_;
    AudioBackend* backend_ = &recording_;
    FrameStepper playing_;
    bool paused_ = false;
    float volume_ = 1.0f;
    std::uint64_t lastHandle_ = 0;
};

/// The listener: global pause and volume of the current engine's audio.
class AudioListener {
public:
    /// Whether every sound is paused.
    static bool Pause();
    static void SetPause(bool paused);
    /// The global volume, 0..1.
    static float Volume();
    static void SetVolume(float volume);
};

} // namespace engine
