/*
 * Checks that a TimeSpan survives the trip from ticks to text and back, that shorter spellings
 * parse, and that bad text is refused. Each table row is run through the same loop, so a new
 * format needs only a new row. A tick is the unit everything is compared in, which keeps the
 * checks exact.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/culture/TimeSpan.h"

namespace {

using engine::TimeSpan;

constexpr int64_t kSecond = TimeSpan::kTicksPerSecond;

TEST(TimeSpanTest, InvariantFormBothWays) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // The third-last row is 26 h 3 min 4 s, so 93784 seconds and half a second, printed as
    // 1.02:03:04.5000000. A fraction prints with seven digits or is left out when zero.
    const Case cases[] = {
        {0, "00:00:00"},
        {1, "00:00:00.0000001"},
        {-90 * kSecond, "-00:01:30"},
        {(((1 * 24 + 2) * 60 + 3) * 60 + 4) * kSecond + kSecond / 2, "1.02:03:04.5000000"},
        {-(86400 * 3 + 59) * kSecond - 1234567, "-3.00:00:59.1234567"},
        {INT64_MAX, "10675199.02:48:05.4775807"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text);
        TimeSpan back;
        ASSERT_TRUE(TimeSpan::TryParse(c.text, back)) << c.text;
        EXPECT_EQ(back.Ticks(), c.ticks) << c.text;
    }
}

TEST(TimeSpanTest, ShorterFormsAreRead) {
    struct Case {
        const char* text;
        int64_t ticks;
    };
    // Two fields mean hours and minutes, so 1:02 is 3720 seconds. A fraction of .5 is half a
    // second, not five ticks.
    const Case cases[] = {
        {"1:02", (3600 + 120) * kSecond},
        {" 00:00:05 ", 5 * kSecond},
        {"2.3:04:05.5", ((2 * 86400) + 3 * 3600 + 4 * 60 + 5) * kSecond + kSecond / 2},
        {"-0:00:01", -kSecond},
    };
    for (const Case& c : cases) {
        TimeSpan span;
        ASSERT_TRUE(TimeSpan::TryParse(c.text, span)) << c.text;
        EXPECT_EQ(span.Ticks(), c.ticks) << c.text;
    }
}

TEST(TimeSpanTest, MalformedTextsAreRejected) {
    const char* cases[] = {"",         "-",         "abc",
                           "5",        "24:00:00",  "00:60:00",
                           "00:00:60", "1.2.3",     "00:00:00.12345678",
                           "1:2:3:4",  "00:00:00x", "10675200.00:00:00"};
    for (const char* text : cases) {
        // The 7 shows that a failed parse leaves the output untouched.
        TimeSpan span(7);
        EXPECT_FALSE(TimeSpan::TryParse(text, span)) << text;
        EXPECT_EQ(span.Ticks(), 7);
    }
}

TEST(TimeSpanTest, PartsAndConversions) {
    // The sign is carried by each part: -26.5 hours is -1 day, -2 hours and -30 minutes.
    TimeSpan span = TimeSpan::FromHours(-26.5);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -30);
    EXPECT_EQ(span.TotalSeconds(), -95400.0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1); // to the nearest tick
}

} // namespace
