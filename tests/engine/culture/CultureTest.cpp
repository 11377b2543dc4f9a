/*
 * Checks how cultures write and read numbers. Floats must survive the trip through text bit for
 * bit in value and sign, text in a foreign format must be refused, and whole numbers get the
 * culture's group separator.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/culture/Culture.h"

namespace {

using engine::Culture;

TEST(CultureTest, FloatsRoundTripInEveryCulture) {
    // Includes the largest finite float and 16777217, which a float can't hold and stores as
    // 16777216.
    const float values[] = {0.0f, 0.5f, 0.1f, -123.456f, 1e-10f, 3.4028235e38f, 16777217.0f, -0.0f};
    for (const char* name : {"", "en-US", "en-GB", "de-DE", "fr-FR", "ja-JP", "ru-RU", "tr-TR", "th-TH"}) {
        const Culture& culture = *Culture::Find(name);
        for (float value : values) {
            std::string text = culture.FormatFloat(value);
            // Not among the tested values, so a read that reports success without writing is
            // noticed.
            float back = 99.0f;
            ASSERT_TRUE(culture.TryParseFloat(text, back)) << name << " " << text;
            EXPECT_EQ(back, value) << name << " " << text;
            // Needed for -0.0f, which compares equal to 0.0f.
            EXPECT_EQ(std::signbit(back), std::signbit(value)) << name << " " << text;
        }
    }
}

TEST(CultureTest, FloatTextUsesTheCulturesSeparator) {
    EXPECT_EQ(Culture::Invariant().FormatFloat(0.25f), "0.25");
    EXPECT_EQ(Culture::Find("de-DE")->FormatFloat(0.25f), "0,25");
    EXPECT_EQ(Culture::Find("en-US")->FormatFloat(2.0f), "2");
    EXPECT_EQ(Culture::Invariant().FormatFixed(7.98, 2), "7.98");
    EXPECT_EQ(Culture::Find("de-DE")->FormatFixed(7.0, 2), "7,00");

    struct Case {
        const char* culture;
        const char* text;
        bool readable;
        float value;
    };
    // Group separators aren't skipped when reading: German text "1.5" is refused rather than read
    // as 15. Outer spaces and a plus sign are accepted, while trailing letters and a value too
    // large for a float are not.
    const Case cases[] = {
        {"", "1.5", true, 1.5f},    {"", " -2 ", true, -2.0f},         {"", "+3", true, 3.0f},
        {"", "1,5", false, 0.0f},   {"de-DE", "1,5", true, 1.5f},      {"de-DE", "1.5", false, 0.0f},
        {"", "", false, 0.0f},      {"", "abc", false, 0.0f},          {"", "1.5x", false, 0.0f},
        {"", "1e999", false, 0.0f}, {"fr-FR", "1,0E-3", true, 0.001f},
    };
    for (const Case& c : cases) {
        // Must survive a failed read.
        float value = 42.0f;
        EXPECT_EQ(Culture::Find(c.culture)->TryParseFloat(c.text, value), c.readable)
            << c.culture << " " << c.text;
        EXPECT_EQ(value, c.readable ? c.value : 42.0f) << c.culture << " " << c.text;
    }
}

TEST(CultureTest, WholeNumbersAreGroupedByThousands) {
    struct Case {
        const char* culture;
        int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {"", 0, "0"},
        {"", 999, "999"},
        {"", 1000, "1,000"},
        {"", -1234567, "-1,234,567"},
        {"de-DE", 1234567, "1.234.567"},
        {"", std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture::Find(c.culture)->FormatGrouped(c.value), c.text) << c.value;
    }
}

TEST(CultureTest, NotANumberAndInfinityReadBack) {
    const Culture& culture = *Culture::Find("ru-RU");
    float value = 0.0f;
    ASSERT_TRUE(culture.TryParseFloat(culture.FormatFloat(std::numeric_limits<float>::infinity()), value));
    EXPECT_EQ(value, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(culture.TryParseFloat(culture.FormatFloat(std::numeric_limits<float>::quiet_NaN()), value));
    // NaN is unequal even to itself, so it can't be compared directly. The variable still held
    // infinity before this read.
    EXPECT_TRUE(std::isnan(value));
}

} // namespace
