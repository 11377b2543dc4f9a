/*
 * Turns one int seed into a reproducible stream of numbers. The constructor fills a table of 55
 * values, Sample steps two cursors through it and overwrites one entry per call, and the public
 * draws scale that result to a range. Each sample changes the shared table, so the number and
 * order of draws decide what later calls return.
 */
#include "engine/math/SeededRandom.h"

#include <limits>

namespace engine {

namespace {

constexpr int32_t kModulus = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeedBase = 161803398;

} // namespace

SeededRandom::SeededRandom(int seed) {
    // Negating the smallest int would overflow, so it is mapped to kModulus and shares its
    // sequence with the largest int.
    int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kModulus : (seed < 0 ? -seed : seed);
    int32_t mj = kSeedBase - subtraction;
    seeds_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 visits slots 21, 42, 8 and so on, each of 1..54
        // once; slot 0 stays unused.
        int index = (21 * i) % 55;
        seeds_[index] = mk;
        mk = mj - mk;
        if (mk < 0)
            mk += kModulus;
        mj = seeds_[index];
    }
    for (int pass = 1; pass < 5; ++pass) {
        for (int i = 1; i < 56; ++i) {
            // Wrapping arithmetic as the recurrence intends; unsigned keeps it defined.
            seeds_[i] = static_cast<int32_t>(static_cast<uint32_t>(seeds_[i]) -
                                             static_cast<uint32_t>(seeds_[1 + (i + 30) % 55]));
            if (seeds_[i] < 0)
                seeds_[i] += kModulus;
        }
    }
}

int32_t SeededRandom::Sample() {
    if (++next_ >= 56)
        next_ = 1;
    if (++nextPrevious_ >= 56)
        nextPrevious_ = 1;
    int32_t value = seeds_[next_] - seeds_[nextPrevious_];
    // Keeps the result at or below kModulus - 1, which NextDouble needs to stay below 1.
    if (value == kModulus)
        --value;
    if (value < 0)
        value += kModulus;
    seeds_[next_] = value;
    return value;
}

double SeededRandom::LargeRangeSample() {
    // Two samples: one for the magnitude, one for the sign, spread over a range twice as wide.
    int32_t value = Sample();
    bool negative = Sample() % 2 == 0;
    double d = negative ? -static_cast<double>(value) : static_cast<double>(value);
    d += kModulus - 1;
    d /= 2.0 * static_cast<uint32_t>(kModulus) - 1;
    return d;
}

int SeededRandom::Next() {
    return Sample();
}

int SeededRandom::Next(int maxExclusive) {
    if (maxExclusive <= 0)
        return 0;
    return static_cast<int>(NextDouble() * maxExclusive);
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Held in 64 bits because the span can reach 4294967295; a span above kModulus takes two
    // samples instead of one.
    int64_t range = static_cast<int64_t>(maxExclusive) - min;
    if (range <= kModulus)
        return static_cast<int>(NextDouble() * static_cast<double>(range)) + min;
    return static_cast<int>(static_cast<int64_t>(LargeRangeSample() * static_cast<double>(range)) + min);
}

double SeededRandom::NextDouble() {
    return Sample() * (1.0 / kModulus);
}

float SeededRandom::Range(float min, float max) {
    // The final rounding to float can land exactly on max.
    return static_cast<float>(min + (static_cast<double>(max) - min) * NextDouble());
}

} // namespace engine
