/*
 * Mixes the engine's sounds into the stream that SDL asks for on its audio thread. Play loads or
 * looks up a clip and adds a voice; Stop, Change and SetPaused edit the voices or the pause flag.
 * Callback hands SDL's buffer to Mix, which adds up the voices and drops the finished ones. Both
 * threads share the voices and the pause flag, so the engine side takes the device lock around
 * them. The clip cache is used on the engine side only and needs no lock.
 */
#include "engine/audiodevice/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
// Frames per device callback: about 21 ms at 48 kHz, short enough for hits to feel immediate.
constexpr int kBufferFrames = 1024;
// Clips longer than this are refused (a music loop of a few minutes fits).
constexpr std::uint32_t kMaxClipBytes = 64u * 1024u * 1024u;

// Clip names are file names below the folder, never paths out of it.
bool SafeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

} // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path clipFolder) : folder_(std::move(clipFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    // Set before the device opens, so the destructor shuts the subsystem down even when opening
    // fails.
    started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // The last argument allows no changes to the wanted format, so SDL converts where the hardware
    // differs and Mix can count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        error_ = std::string("cannot open the audio device: ") + SDL_GetError();
        return;
    }
    rate_ = got.freq;
    // SDL opens a device paused; this starts the callbacks, after the rate is stored.
    SDL_PauseAudioDevice(device_, 0);
}

// The device closes first, which ends the callbacks before the voices they read are destroyed. SDL
// as a whole is quit only when no other subsystem, such as video, is still running.
SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

std::shared_ptr<const SdlAudioDevice::Samples> SdlAudioDevice::Clip(const std::string& name) {
    if (auto found = clips_.find(name); found != clips_.end()) {
        return found->second;
    }
    std::shared_ptr<Samples> samples;
    const std::filesystem::path path = folder_ / (name + ".wav");
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The name is checked before the path is opened, so a name with a separator never reaches the
    // file system.
    if (!SafeName(name)) {
        Log::Format(LogLevel::Error, "Audio clip '{}' is not a file name", name);
    } else if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
        Log::Format(LogLevel::Error, "Audio clip '{}' cannot be read from '{}': {}", name, path.string(),
                    SDL_GetError());
    } else if (length > kMaxClipBytes) {
        Log::Format(LogLevel::Error, "Audio clip '{}' is too long ({} bytes)", name, length);
    } else {
        SDL_AudioCVT convert;
        if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels,
                              rate_) < 0) {
            Log::Format(LogLevel::Error, "Audio clip '{}' has a format the device cannot take", name);
        } else {
            // SDL converts in place, so the buffer needs room for the largest intermediate size,
            // len_mult times the input. The result can be smaller, which is why the sample count
            // comes from len_cvt. One second of 16-bit mono at 48 kHz is 96000 bytes in and 384000
            // out, or 96000 floats.
            std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                                      static_cast<std::size_t>(convert.len_mult));
            std::memcpy(buffer.data(), data, length);
            convert.buf = buffer.data();
            convert.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&convert) == 0) {
                samples =
                    std::make_shared<Samples>(static_cast<std::size_t>(convert.len_cvt) / sizeof(float));
                std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(float));
            }
        }
    }
    if (data != nullptr) {
        SDL_FreeWAV(data);
    }
    // A clip that failed stays remembered as missing, so it is logged once.
    clips_[name] = samples;
    return samples;
}

void SdlAudioDevice::Play(const AudioPlay& play) {
    if (device_ == 0) {
        return;
    }
    // Loaded before the lock is taken, so reading and converting a file does not hold up the audio
    // thread.
    std::shared_ptr<const Samples> samples = Clip(play.clip);
    if (!samples || samples->empty()) {
        return;
    }
    SDL_LockAudioDevice(device_);
    if (!play.oneShot) {
        // Only the source's earlier clip gives way; its one-shots play on beside the new one.
        std::erase_if(voices_,
                      [&](const Voice& voice) { return !voice.oneShot && voice.source == play.source; });
    }
    voices_.push_back({play.handle, play.source, std::move(samples), 0.0, play.volume, play.pitch, play.loop,
                       play.oneShot});
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Stop(const std::string& source) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    // Matches on the source's name alone, so its clip and its one-shots go together.
    std::erase_if(voices_, [&](const Voice& voice) { return voice.source == source; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    paused_ = paused;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Change(const AudioChange& change) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    for (Voice& voice : voices_) {
        // A handle whose voice has already ended matches nothing, and the change is dropped.
        if (voice.handle == change.handle) {
            voice.volume = change.volume;
            voice.pitch = change.pitch;
        }
    }
    SDL_UnlockAudioDevice(device_);
}

int SdlAudioDevice::Playing() const {
    if (device_ == 0) {
        return 0;
    }
    SDL_LockAudioDevice(device_);
    const int count = static_cast<int>(voices_.size());
    SDL_UnlockAudioDevice(device_);
    return count;
}

bool SdlAudioDevice::IsPlaying(std::uint64_t handle) const {
    if (device_ == 0) {
        return false;
    }
    SDL_LockAudioDevice(device_);
    const bool found =
        std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.handle == handle; });
    SDL_UnlockAudioDevice(device_);
    return found;
}

// SDL counts in bytes and Mix in frames of two floats, so 8192 bytes are 1024 frames. SDL holds
// the device lock during the callback, which is why Mix takes none.
void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(sizeof(float) * kChannels));
}

void SdlAudioDevice::Mix(float* out, int frames) {
    // Voices are added onto the buffer, so it must start as silence. This also makes the early
    // return for a pause output silence, with positions left where they are.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    if (paused_) {
        return;
    }
    for (Voice& voice : voices_) {
        const Samples& samples = *voice.samples;
        const double length = static_cast<double>(samples.size() / kChannels);
        // Pitch plays faster or slower; a negative pitch plays at its size, as the engine's clock does.
        const double step = std::fabs(voice.pitch);
        // A voice that ends partway through the buffer leaves the rest of it to the others.
        for (int f = 0; f < frames && voice.position < length; ++f) {
            // Between two frames of the clip, linearly.
            const auto at = static_cast<std::size_t>(voice.position);
            // The last frame has no successor: a loop blends into its first frame, while a single
            // play holds the last one.
            const auto next = at + 1 < static_cast<std::size_t>(length) ? at + 1 : (voice.loop ? 0 : at);
            const float t = static_cast<float>(voice.position - static_cast<double>(at));
            for (int c = 0; c < kChannels; ++c) {
                const float a = samples[at * kChannels + c];
                const float b = samples[next * kChannels + c];
                // At position 10.25, with 0.4 in frame 10 and 0.8 in frame 11, the sample is 0.5
                // before volume.
                out[f * kChannels + c] += (a + (b - a) * t) * voice.volume;
            }
            voice.position += step;
            if (voice.position >= length && voice.loop) {
                // Keeps the overshoot so the loop stays in time: in a clip of 100 frames, 100.5
                // becomes 0.5.
                voice.position = std::fmod(voice.position, length);
            }
        }
    }
    // Looping voices were wrapped below their length above, so only finished single plays go. The
    // cache still owns the samples, so erasing a voice does not free them on the audio thread.
    std::erase_if(voices_, [](const Voice& voice) {
        return voice.position >= static_cast<double>(voice.samples->size() / kChannels);
    });
    // Limited after the sum, as voices can exceed the range together: 0.7 and 0.6 make 1.3, which
    // goes out as 1.
    for (int i = 0; i < frames * kChannels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace engine
