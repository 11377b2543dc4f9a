/*
 * Covers two generators: Random, whose static calls draw from one shared state set by InitState,
 * and SeededRandom, which carries its state in each object. The tests draw many values to check
 * the ends of every range, then check that equal seeds repeat equal sequences. Empty and reversed
 * ranges have fixed results, and ranges as wide as int must not overflow.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"

namespace {

using engine::Quaternion;
using engine::Random;
using engine::SeededRandom;

TEST(RandomTest, RangesStayWithinTheirEnds) {
    // A fixed seed makes every run draw the same values, so the checks for reaching both ends
    // cannot fail by chance.
    Random::InitState(12345);
    bool sawMin = false;
    bool sawLast = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper end is excluded for integers, so 2 is the last value that may appear.
        int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        sawMin |= n == -2;
        sawLast |= n == 2;

        float f = Random::Range(0.25f, 0.75f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.75f);
        // Float ends may come in either order and still bound the result.
        float reversed = Random::Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);

        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        // The small slack allows for rounding in the computed length.
        ASSERT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f + 1e-6f);
        ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        Quaternion q = Random::RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawLast);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
    // The full int range does not overflow.
    for (int i = 0; i < 100; ++i)
        ASSERT_LT(Random::Range(-2147483647 - 1, 2147483647), 2147483647);
}

TEST(RandomTest, InitStateRepeatsTheSequence) {
    Random::InitState(99);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::Range(0.0f, 100.0f));
    // Seeding again must discard the ten draws above, so the floats are compared exactly.
    Random::InitState(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(0.0f, 100.0f), first[i]);
}

TEST(SeededRandomTest, SameSeedSameSequenceOnEveryMachine) {
    // Pinned values: a level's placement must not change with the compiler or the standard library.
    struct Case {
        int seed;
        int first[5];
    };
    // Seeds 42 and -42 share a sequence: the sign of the seed does not count.
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {-42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {7, {822959691, 1871007331, 1419354884, 112231158, 786909589}},
    };
    for (const Case& c : cases) {
        SeededRandom generator(c.seed);
        for (int expected : c.first)
            EXPECT_EQ(generator.Next(), expected) << c.seed;
    }
    SeededRandom a(2024);
    SeededRandom b(2024);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Next(i + 1), b.Next(i + 1));
    // The smallest int has no positive counterpart in int, so dropping its sign needs care; the
    // first draw must still not be negative.
    SeededRandom big(-2147483647 - 1);
    EXPECT_GE(big.Next(), 0);
}

TEST(SeededRandomTest, MappingsStayInRange) {
    SeededRandom generator(5);
    bool sawMin = false;
    bool sawLast = false;
    for (int i = 0; i < 2000; ++i) {
        int n = generator.Next(-1, 2);
        ASSERT_GE(n, -1);
        ASSERT_LT(n, 2);
        sawMin |= n == -1;
        sawLast |= n == 1;
        ASSERT_LT(generator.Next(3), 3);
        double d = generator.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        // Unlike NextDouble, which stays below 1, the float range may reach its upper end.
        float f = generator.Range(-0.5f, 0.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 0.5f);
        // This range spans 4294967295 values, more than an int can hold, so its width needs a
        // wider type.
        int wide = generator.Next(-2147483647 - 1, 2147483647);
        ASSERT_LT(wide, 2147483647);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawLast);
    // A bound of zero or less gives 0, and a range without values gives its lower argument.
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_EQ(generator.Next(-4), 0);
    EXPECT_EQ(generator.Next(7, 7), 7);
    EXPECT_EQ(generator.Next(7, 3), 7);
}

} // namespace
