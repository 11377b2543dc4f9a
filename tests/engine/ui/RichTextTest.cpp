/*
 * Parses marked-up text into glyphs and checks the characters, sprites, line breaks and styles
 * that come out, then checks the Text component that shows them. Codes turns a glyph list into a
 * short string so that expected results can be written as literals. The parser tests call
 * ParseRichText directly, while the last one needs the UI fixture for its label and log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSpriteAsset.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

// Each glyph as a short code: a character itself, "[N]" a sprite, "|" a line break.
std::string Codes(const std::vector<RichTextGlyph>& glyphs) {
    std::string codes;
    for (const RichTextGlyph& glyph : glyphs) {
        if (glyph.kind == GlyphKind::Sprite) {
            codes += "[" + std::to_string(glyph.spriteIndex) + "]";
        } else if (glyph.kind == GlyphKind::LineBreak) {
            codes += "|";
        } else {
            // PlainText takes a list, so the glyph is wrapped in one of its own; it gives the
            // character back as UTF-8.
            codes += PlainText({glyph});
        }
    }
    return codes;
}

TEST(RichText, ParsesTagsAndKeepsWhatItDoesNotKnow) {
    struct Case {
        const char* text;
        const char* glyphs;
        // A sprite counts as one and a line break as none: "one<br>two\nthree" gives 3 + 3 + 5 =
        // 11.
        int visible;
    };
    // Unknown or malformed tags stay as ordinary characters, so "<b>bold</b>" counts 3 + 4 + 4 =
    // 11, while a stray "</color>" disappears. Characters are counted, not bytes, and an invalid
    // byte becomes one replacement character.
    const Case cases[] = {
        {"plain", "plain", 5},
        {"<sprite=1>1500", "[1]1500", 5},
        {"12 <sprite=0>", "12 [0]", 4},
        {"one<br>two\nthree", "one|two|three", 11},
        {"<color=#FF0000>red</color> <size=20>big</size>", "red big", 7},
        {"<b>bold</b>", "<b>bold</b>", 11},
        {"<sprite=x>", "<sprite=x>", 10},
        {"<color=nonsense>a", "<color=nonsense>a", 17},
        {"a < b", "a < b", 5},
        {"ends in <", "ends in <", 9},
        {"</color>x", "x", 1},
        {"<>", "<>", 2},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC", 6},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte", 10},
    };
    for (const Case& c : cases) {
        const auto glyphs = ParseRichText(c.text, Color::White(), 36.0f);
        EXPECT_EQ(Codes(glyphs), c.glyphs) << c.text;
        EXPECT_EQ(VisibleGlyphCount(glyphs), c.visible) << c.text;
    }
}

TEST(RichText, StylesNestAndOpenTagsLastToTheEnd) {
    const auto glyphs =
        ParseRichText("a<color=red>b<size=10>c</size>d</color>e<color=#0000FF>f", Color::White(), 36);
    // One glyph for each letter a to f, as tags produce none. Asserted because the indexes below
    // depend on it.
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_EQ(glyphs[0].color, Color::White());
    EXPECT_EQ(glyphs[1].color, Color::Red());
    EXPECT_EQ(glyphs[2].color, Color::Red());
    EXPECT_EQ(glyphs[2].size, 10.0f);
    // Closing the size restores the base 36 but leaves the colour, which is still open, red.
    EXPECT_EQ(glyphs[3].size, 36.0f);
    EXPECT_EQ(glyphs[3].color, Color::Red());
    EXPECT_EQ(glyphs[4].color, Color::White());
    // Left open, as a typewriter leaves it halfway.
    EXPECT_EQ(glyphs[5].color, Color::Blue());
}

TEST(RichText, TypewriterPrefixesNeverShowHalfTags) {
    // The prompt box writes whole tags in one step; every prefix it writes parses to shown text only.
    const char* steps[] = {"a", "a<color=red>", "a<color=red>b", "a<color=red>b</color>"};
    const char* shown[] = {"a", "a", "ab", "ab"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PlainText(ParseRichText(steps[i], Color::White(), 36)), shown[i]) << steps[i];
    }
}

TEST_F(UITest, LabelShowsVisibleCharactersAndChecksItsSprites) {
    // Two sprites, so 0 and 1 are the valid indexes; 2 is the first one outside.
    auto gems = std::make_shared<const TextSpriteAsset>(
        TextSpriteAsset{"Gems", {std::make_shared<Sprite>(), std::make_shared<Sprite>()}});
    auto* label = GameObject::Create("Reward")->AddComponent<Text>();
    label->SetSpriteAsset(gems);
    label->SetText("<sprite=1>15<br>gems");
    // One sprite, two digits and four letters make 7; the break is not counted.
    EXPECT_EQ(label->CharacterCount(), 7);
    label->SetMaxVisibleCharacters(3);
    // The limit of 3 covers the sprite and both digits. The break after them uses up none of it
    // and is still included, while "gems" is cut off.
    EXPECT_EQ(Codes(label->VisibleGlyphs()), "[1]15|");
    // The parsed text follows the same limit and leaves the sprite out.
    EXPECT_EQ(label->ParsedText(), "15\n");
    label->SetMaxVisibleCharacters(0);
    EXPECT_EQ(label->VisibleGlyphs().size(), 0u);

    label->SetText("x<sprite=2>");
    // The sprite that the set lacks is not counted, leaving only the "x".
    EXPECT_EQ(label->CharacterCount(), 1);
    // The total is one, so the valid sprite earlier in the test must not have logged anything.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Text Reward: sprite set Gems has no sprite 2");
}

} // namespace
} // namespace ui_tests
