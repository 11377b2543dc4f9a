/*
 * Finds the format and length of a WAV file by walking its chunks, without decoding samples. The
 * walk ends at the first data chunk, which must follow a format chunk because the frame count
 * needs its frame size. Other chunks are skipped, and a failure returns nothing and puts the
 * reason in the problem text.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFormatSize = 16;
constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

// Builds the number from its highest byte down: 80 BB 00 00 gives 48000. The caller must have
// checked that the bytes are there. The unsigned cast keeps bytes above 7F from turning negative.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

} // namespace

std::optional<WavInfo> ReadWavInfo(std::string_view bytes, std::string& problem) {
    if (bytes.size() < kRiffHeader || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        problem = "not a RIFF WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    int blockAlign = 0;
    bool haveFormat = false;
    std::size_t at = kRiffHeader;
    while (at + kChunkHeader <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + kChunkHeader;
        // Compared by subtraction, which cannot wrap because the loop condition keeps body within
        // the file.
        if (size > bytes.size() - body) {
            problem = "the '" + std::string(id) + "' chunk runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < kFormatSize) {
                problem = "the format chunk is too short";
                return std::nullopt;
            }
            const int format = static_cast<int>(Little(bytes, body, 2));
            if (format != kPcm && format != kFloat && format != kExtensible) {
                problem = "sample format " + std::to_string(format) + " is not PCM or float";
                return std::nullopt;
            }
            info.channels = static_cast<int>(Little(bytes, body + 2, 2));
            info.sampleRate = static_cast<int>(Little(bytes, body + 4, 4));
            blockAlign = static_cast<int>(Little(bytes, body + 12, 2));
            info.bitsPerSample = static_cast<int>(Little(bytes, body + 14, 2));
            // The frame size is a divisor below, so zero must be refused here. A rate too big for
            // int turns negative and is refused too.
            if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign <= 0) {
                problem = "the format has no channels, rate or frame size";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                problem = "the sound comes before its format";
                return std::nullopt;
            }
            // With 16-bit stereo a frame is 4 bytes, so 176400 bytes make 44100 frames. A partial
            // frame at the end is not counted.
            info.frames = static_cast<long long>(size / blockAlign);
            return info;
        }
        // Chunks are padded to an even length.
        at = body + size + (size % 2);
    }
    problem = "there is no sound data";
    return std::nullopt;
}

} // namespace engine
