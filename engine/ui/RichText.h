#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// What one element of parsed rich text is.
enum class GlyphKind { Character, Sprite, LineBreak };

/// One element of parsed rich text, with the style in force where it stands.
struct RichTextGlyph {
    GlyphKind kind = GlyphKind::Character;
    /// The character (Character only).
    char32_t character = 0;
    /// Index into the label's sprite set (Sprite only).
    int spriteIndex = -1;
    /// Colour in force.
    Color color = Color::White();
    /// Font size in force.
    float size = 0.0f;
};

/// Parses rich text. Tags: <color=#RRGGBB[AA]> or <color=name> with </color>, <size=N> with </size>,
/// <br> and <sprite=N>; "\n" is a line break as well. Unknown tags, and a '<' that no '>' follows, stay
/// as plain text. A closing tag without its opening is dropped; an opening tag left open lasts to the
/// end, so a text cut short by a typewriter parses sensibly. Invalid UTF-8 bytes become U+FFFD.
std::vector<RichTextGlyph> ParseRichText(std::string_view text, Color baseColor, float baseSize);

/// Number of visible glyphs (characters and sprites; line breaks do not count).
int VisibleGlyphCount(const std::vector<RichTextGlyph>& glyphs);

/// The characters of parsed text as UTF-8, line breaks as "\n", sprites left out.
std::string PlainText(const std::vector<RichTextGlyph>& glyphs);

} // namespace engine
