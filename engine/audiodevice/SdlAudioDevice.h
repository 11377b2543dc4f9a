#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays the engine's sounds on an SDL2 audio device: clips come from WAV files named after them in a
/// folder (the packaged folder's audio/ by default), converted once to the device's format and kept.
/// Each sound mixes at its volume and pitch (changes arrive by handle), a source's new clip replaces its
/// old one, and the listener's pause holds every sound where it is. Opening can fail (no audio device):
/// IsOpen is then false and sounds are dropped.
class SdlAudioDevice final : public AudioBackend {
public:
    /// Opens the default output device; clips are read from the folder.
    explicit SdlAudioDevice(std::filesystem::path clipFolder);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// True when the device is open.
    bool IsOpen() const { return device_ != 0; }
    /// Why it did not open.
    const std::string& Error() const { return error_; }
    /// Sounds mixing now (a paused one counts).
    int Playing() const;
    /// Whether the sound of a handle still mixes.
    bool IsPlaying(std::uint64_t handle) const;

    void Play(const AudioPlay& play) override;
    void Stop(const std::string& source) override;
    void SetPaused(bool paused) override;
    void Change(const AudioChange& change) override;

private:
    using Samples = std::vector<float>; ///< interleaved stereo at the device's rate
    struct Voice {
        std::uint64_t handle = 0;
        std::string source;
        std::shared_ptr<const Samples> samples;
        double position = 0.0; ///< in frames
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
    };

    std::shared_ptr<const Samples> Clip(const std::string& name);
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Mix(float* out, int frames);

    std::filesystem::path folder_;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    std::string error_;
    bool started_ = false;
    std::unordered_map<std::string, std::shared_ptr<const Samples>> clips_;
    std::vector<Voice> voices_; ///< guarded by the device's lock
    bool paused_ = false;       ///< guarded by the device's lock
};

} // namespace engine
