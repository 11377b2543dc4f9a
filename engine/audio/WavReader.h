#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What a WAV file says of its sound.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    /// Samples per channel.
    long long frames = 0;
    /// Seconds of sound.
    float Length() const { return static_cast<float>(static_cast<double>(frames) / sampleRate); }
};

/// Reads the format and length of a RIFF WAV file (PCM or float samples); none, with the problem, when
/// it is not one.
std::optional<WavInfo> ReadWavInfo(std::string_view bytes, std::string& problem);

} // namespace engine
