#pragma once

#include <cstdint>

namespace engine {

/// A generator of its own, seeded with an int: the same seed gives the same sequence on every machine.
/// It is Knuth's subtractive generator, with every mapping to a range written here.
class SeededRandom {
public:
    /// A generator started from seed (negative seeds count as their absolute value).
    explicit SeededRandom(int seed);

    /// An int in 0..2147483646.
    int Next();
    /// An int in 0..maxExclusive - 1; 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    /// An int in min..maxExclusive - 1; min when maxExclusive <= min.
    int Next(int min, int maxExclusive);
    /// A double in [0, 1).
    double NextDouble();
    /// A float in min..max.
    float Range(float min, float max);

private:
    int32_t Sample();
    double LargeRangeSample();

    int32_t seeds_[56] = {};
    int next_ = 0;
    int nextPrevious_ = 21;
};

} // namespace engine
