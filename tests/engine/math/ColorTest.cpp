/*
 * Covers colour parsing, formatting, byte and HSV conversion, and arithmetic. Text and bytes hold
 * 256 steps per channel while Color holds floats, so many cases pin down how values are rounded
 * and clamped on the way. Float results are compared with a small tolerance, bytes and strings
 * exactly.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(ColorTest, ParsesHtmlStrings) {
    struct Case {
        const char* text;
        bool ok;
        Color32 color;
    };
    // A short form doubles each digit, so the 8 in #F80 becomes 0x88 = 136. Without alpha digits
    // the colour is opaque. Names ignore case, but surrounding spaces, a missing # or another
    // digit count make the text fail.
    const Case cases[] = {
        {"#FF0000", true, {255, 0, 0, 255}},
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#F80", true, {255, 136, 0, 255}},
        {"#F808", true, {255, 136, 0, 136}},
        {"#12345678", true, {0x12, 0x34, 0x56, 0x78}},
        {"red", true, {255, 0, 0, 255}},
        {"RED", true, {255, 0, 0, 255}},
        {"DarkBlue", true, {0, 0, 160, 255}},
        {"lightblue", true, {173, 216, 230, 255}},
        {"grey", true, {128, 128, 128, 255}},
        {"gray", true, {128, 128, 128, 255}},
        {"orange", true, {255, 165, 0, 255}},
        {"aqua", true, {0, 255, 255, 255}},
        {"", false, {}},
        {"#", false, {}},
        {"#12", false, {}},
        {"#12345", false, {}},
        {"#1234567", false, {}},
        {"#GG0000", false, {}},
        {"FF0000", false, {}},
        {" red", false, {}},
        {"redd", false, {}},
        {"#FF0000 ", false, {}},
    };
    for (const Case& c : cases) {
        // 0.3 is 76.5 in bytes, so it matches no row. The comparison below therefore shows that
        // the output is overwritten even when parsing fails.
        Color parsed(0.3f, 0.3f, 0.3f, 0.3f);
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok) << c.text;
        ExpectColorNear(parsed, static_cast<Color>(c.color));
    }
}

TEST(ColorTest, FormatsHtmlStringsThroughBytes) {
    struct Case {
        Color color;
        const char* rgb;
        const char* rgba;
    };
    // Channels are clamped before they are written: 2 becomes FF and -1 becomes 00. 0.2 is exactly
    // 51, or 33 in hex.
    const Case cases[] = {
        {Color::Red(), "FF0000", "FF0000FF"},
        {Color(1, 1, 1, 0), "FFFFFF", "FFFFFF00"},
        // 0.5 / 255 lands exactly on half a step: halves go to even (0); 0.5 is 127.5, so 128.
        {Color(0.5f / 255.0f, 0.5f, 0.2f, 0.5f), "008033", "00803380"},
        {Color(2, -1, 0.2f, 1), "FF0033", "FF0033FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.color), c.rgb);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c.color), c.rgba);
    }
    Color roundTrip;
    // These channels are the whole bytes 51, 102, 153 and 204, so going through text loses
    // nothing.
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(
        "#" + ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), roundTrip));
    ExpectColorNear(roundTrip, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(ColorTest, ConvertsBytesAndHSV) {
    // 0.5 is 127.5 and rounds to 128; NaN and negative channels become 0.
    Color32 bytes(Color(1.0f, 0.5f, std::nanf(""), -3.0f));
    EXPECT_EQ(bytes.r, 255);
    EXPECT_EQ(bytes.g, 128);
    EXPECT_EQ(bytes.b, 0);
    EXPECT_EQ(bytes.a, 0);
    ExpectColorNear(static_cast<Color>(Color32(255, 51, 0, 255)), Color(1, 0.2f, 0, 1));

    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue runs from 0 to 1 for a full turn. 1/12 is halfway from red to yellow, so green is 0.5.
    // For hue 0.5 with half saturation, red is 1 * (1 - 0.5) = 0.5.
    const Case cases[] = {
        {0, 1, 1, Color::Red()},
        {1.0f / 3.0f, 1, 1, Color::Green()},
        {2.0f / 3.0f, 1, 1, Color::Blue()},
        {0.5f, 0.5f, 1, Color(0.5f, 1, 1)},
        {1.0f / 12.0f, 1, 1, Color(1, 0.5f, 0)},
        {0.3f, 0, 0.25f, Color(0.25f, 0.25f, 0.25f)},
    };
    for (const Case& c : cases) {
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
        // Starting at -1, outside the expected values, exposes an output that was never written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        // A grey has no hue, so the 0.3 of the last row cannot be recovered.
        if (c.s > 0) {
            EXPECT_NEAR(h, c.h, 1e-5f);
        }
    }
    // One full turn of hue is red again.
    ExpectColorNear(Color::HSVToRGB(1, 1, 1), Color::Red());
    // The raw channels would be (2, 1, 1). With false as the last argument they are clamped after
    // the conversion, which gives white.
    ExpectColorNear(Color::HSVToRGB(0, 0.5f, 2, false), Color(1, 1, 1));
}

TEST(ColorTest, ArithmeticAndBlend) {
    EXPECT_FLOAT_EQ(Color(1, 1, 1).Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::Red().Grayscale(), 0.299f);
    ExpectColorNear(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    // Lerp limits the factor to 1; the unclamped version below carries on past the end, alpha
    // included.
    ExpectColorNear(Color::Lerp(Color::Black(), Color::White(), 4), Color::White());
    ExpectColorNear(Color::LerpUnclamped(Color::Clear(), Color::Red(), 2), Color(2, 0, 0, 2));
    ExpectColorNear(Color::Yellow(), Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
    ExpectColorNear(Color(0.5f, 0.5f, 0.5f, 1) * Color(1, 0, 0.5f, 0.5f), Color(0.5f, 0, 0.25f, 0.5f));
    // Equality has a tolerance: a difference of 0.000005 is still equal, 0.01 is not.
    EXPECT_TRUE(Color::Gray() == Color(0.5f, 0.5f, 0.5f, 1.000005f));
    EXPECT_TRUE(Color::Gray() != Color(0.5f, 0.5f, 0.5f, 0.99f));
}

} // namespace
