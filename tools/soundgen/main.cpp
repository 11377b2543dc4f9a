// rubble_soundgen: writes the game's short sound effects and its music loop as WAV files into a folder
// (assets/audio/). Everything is synthesised from fixed seeds, so each run writes the same bytes.
//
//   rubble_soundgen assets/audio

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 32767.0;

// A 32-bit xorshift for noise: the same seed, the same crash.
struct Noise {
    std::uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

std::vector<double> Silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// A tone with a fast attack and an exponential decay, added onto the buffer at a start time.
void AddTone(std::vector<double>& out, double start, double frequency, double seconds, double level,
             double decay) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        out[first + i] += level * attack * std::exp(-decay * t) * std::sin(2.0 * kPi * frequency * t);
    }
}

// Filtered noise with an envelope, added onto the buffer: the grit under crumbles, rumbles and slides.
void AddNoise(std::vector<double>& out, std::uint32_t seed, double smoothing, double level, double decay) {
    Noise noise{seed};
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += (noise.Next() - low) * smoothing;
        out[i] += level * low * std::exp(-decay * t);
    }
}

// The vehicle hitting a structure: a low thump under a burst of filtered noise (rubble, not hiss).
std::vector<double> Hit() {
    std::vector<double> out = Silence(0.35);
    AddTone(out, 0.0, 70.0, 0.35, 0.8, 14.0);
    AddNoise(out, 0x1234567u, 0.25, 0.6, 18.0);
    return out;
}

// A button press.
std::vector<double> Click() {
    std::vector<double> out = Silence(0.06);
    AddTone(out, 0.0, 1800.0, 0.06, 0.5, 70.0);
    return out;
}

// Money coming in: two rising bell tones.
std::vector<double> Coin() {
    std::vector<double> out = Silence(0.35);
    AddTone(out, 0.0, 988.0, 0.35, 0.4, 12.0);
    AddTone(out, 0.07, 1319.0, 0.28, 0.4, 10.0);
    return out;
}

// A brick block sliding into place: a scrape that swells and fades, over a low knock at the end.
std::vector<double> BrickSlide() {
    std::vector<double> out = Silence(0.45);
    Noise noise{0x5EEDB12Cu};
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += (noise.Next() - low) * 0.4;
        out[i] += 0.5 * low * std::sin(kPi * t / 0.45);
    }
    AddTone(out, 0.36, 110.0, 0.09, 0.5, 40.0);
    return out;
}

// The currency bar's coin burst: a quick run of bright bell tones.
std::vector<double> SpawnCoins() {
    std::vector<double> out = Silence(0.5);
    const double notes[] = {1175.0, 1397.0, 1568.0, 1760.0, 2093.0};
    for (int i = 0; i < 5; ++i) {
        AddTone(out, i * 0.06, notes[i], 0.25, 0.25, 14.0);
    }
    return out;
}

// A falling chunk landing: a short crumble. Two seeds give two that do not sound alike.
std::vector<double> Debris(std::uint32_t seed, double thump) {
    std::vector<double> out = Silence(0.25);
    AddNoise(out, seed, 0.3, 0.7, 22.0);
    AddTone(out, 0.0, thump, 0.25, 0.4, 20.0);
    return out;
}

// A building collapsing: a long low rumble with two thumps.
std::vector<double> Collapse() {
    std::vector<double> out = Silence(1.4);
    AddNoise(out, 0xC011A95Eu, 0.08, 1.2, 2.2);
    AddTone(out, 0.0, 55.0, 1.0, 0.6, 3.0);
    AddTone(out, 0.35, 65.0, 0.8, 0.45, 4.0);
    return out;
}

// Eight seconds of music that loops seamlessly: four bars of a plucked arpeggio over a bass line.
std::vector<double> Music() {
    constexpr double kBeat = 0.5;
    std::vector<double> out = Silence(16 * kBeat);
    const double chords[4][3] = {
        {261.6, 329.6, 392.0}, {220.0, 261.6, 329.6}, {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * kBeat;
        AddTone(out, start, chords[bar][0] / 2.0, 4 * kBeat, 0.35, 1.2);
        for (int step = 0; step < 8; ++step) {
            const int note = step % 4 == 3 ? 1 : step % 3;
            AddTone(out, start + step * kBeat / 2.0, chords[bar][note] * 2.0, kBeat, 0.18, 6.0);
        }
    }
    // Fade the last few milliseconds into the first, so the loop point does not click.
    const auto edge = static_cast<std::size_t>(0.01 * kRate);
    for (std::size_t i = 0; i < edge; ++i) {
        out[out.size() - edge + i] *= 1.0 - static_cast<double>(i) / static_cast<double>(edge);
    }
    return out;
}

void Put(std::ofstream& file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        file.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// 16-bit mono PCM.
bool Write(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream file(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    Put(file, 36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    Put(file, 16, 4);
    Put(file, 1, 2); // PCM
    Put(file, 1, 2); // one channel
    Put(file, kRate, 4);
    Put(file, kRate * 2, 4);
    Put(file, 2, 2);
    Put(file, 16, 2);
    file.write("data", 4);
    Put(file, dataBytes, 4);
    for (const double sample : samples) {
        const double clamped = std::max(-1.0, std::min(1.0, sample));
        Put(file, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(clamped * kPeak))), 2);
    }
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rubble_soundgen FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        std::vector<double> samples;
    } sounds[] = {{"Hit", Hit()},
                  {"Click", Click()},
                  {"Coin", Coin()},
                  {"Music", Music()},
                  {"BrickSlide", BrickSlide()},
                  {"SpawnCoins", SpawnCoins()},
                  {"Debris1", Debris(0xDEB1u, 90.0)},
                  {"Debris2", Debris(0xDEB2u, 120.0)},
                  {"Collapse", Collapse()}};
    for (const auto& sound : sounds) {
        if (!Write(folder / (std::string(sound.name) + ".wav"), sound.samples)) {
            std::fprintf(stderr, "rubble_soundgen: cannot write %s\n", sound.name);
            return 1;
        }
    }
    return 0;
}
