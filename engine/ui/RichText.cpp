/*
 * Turns marked-up UTF-8 text into a flat list of glyphs that each carry their own colour and size,
 * and can count that list or turn it back into text. ParseRichText cuts the input at angle
 * brackets, passing the text between tags to EmitText and tag contents to ApplyTag. Both append
 * through Emit, which stamps each glyph with the top of the colour and size stacks. A tag that
 * ApplyTag refuses comes out as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/math/ColorUtility.h"

namespace engine {

namespace {

// Decodes one UTF-8 sequence at text[i], advancing i; a broken sequence gives U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    // Plain char may be signed, and bytes from 0x80 up would then pass the ASCII test below.
    const auto byte = [&](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char lead = byte(i);
    // The lead byte's high bits give the length and its low bits start the code: 0xC3 0xA9 has
    // length 2, and (0x03 << 6) | 0x29 is 0xE9.
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Stepping over the lead byte alone lets the next call start at the byte after it,
            // which may begin an intact character.
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return code;
}

// Reverses DecodeUtf8, choosing the length by range: 0xE9 is below 0x800 and becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string_view Unquote(std::string_view value) {
    // The minimum size keeps a lone quote from serving as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool ParseNumber(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // The whole text must be consumed: "12px" stops at the p and is refused. Empty text fails too.
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Keeps open colours and sizes on two separate stacks, so their closing tags may come in either
// order. The bottom entries are the base values and are never popped, so back() is valid in Emit.
class Parser {
public:
    Parser(Color baseColor, float baseSize) : colors_{baseColor}, sizes_{baseSize} {}

    // Applies a tag's content (without the brackets); false when the tag is not one we know.
    bool ApplyTag(std::string_view tag) {
        if (tag == "br") {
            Emit(GlyphKind::LineBreak);
            return true;
        }
        if (tag == "/color") {
            Pop(colors_);
            return true;
        }
        if (tag == "/size") {
            Pop(sizes_);
            return true;
        }
        const std::size_t equals = tag.find('=');
        if (equals == std::string_view::npos) {
            return false;
        }
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = Unquote(tag.substr(equals + 1));
        if (name == "color") {
            Color color;
            // The value is parsed before anything is pushed, so a refused tag leaves the stacks as
            // they were.
            if (!ColorUtility::TryParseHtmlString(value, color)) {
                return false;
            }
            colors_.push_back(color);
            return true;
        }
        if (name == "size") {
            float size = 0.0f;
            if (!ParseNumber(value, size)) {
                return false;
            }
            sizes_.push_back(size);
            return true;
        }
        if (name == "sprite") {
            int index = 0;
            if (!ParseInt(value, index) || index < 0) {
                return false;
            }
            // The reference points into the glyph vector and holds only until the next Emit, which
            // may reallocate it.
            RichTextGlyph& glyph = Emit(GlyphKind::Sprite);
            glyph.spriteIndex = index;
            return true;
        }
        return false;
    }

    RichTextGlyph& Emit(GlyphKind kind, char32_t character = 0) {
        RichTextGlyph glyph;
        glyph.kind = kind;
        glyph.character = character;
        glyph.color = colors_.back();
        glyph.size = sizes_.back();
        glyphs_.push_back(glyph);
        return glyphs_.back();
    }

    void EmitText(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char32_t code = DecodeUtf8(text, i);
            // A newline in the text yields the same glyph as the br tag, with character 0.
            Emit(code == U'\n' ? GlyphKind::LineBreak : GlyphKind::Character, code == U'\n' ? 0 : code);
        }
    }

    // Moves the list out, so this is the last call on a parser.
    std::vector<RichTextGlyph> Take() { return std::move(glyphs_); }

private:
    template <typename T>
    static void Pop(std::vector<T>& stack) {
        // A closing tag with no matching opening one is ignored.
        if (stack.size() > 1) {
            stack.pop_back();
        }
    }

    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<RichTextGlyph> glyphs_;
};

} // namespace

std::vector<RichTextGlyph> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
    Parser parser(baseColor, baseSize);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            parser.EmitText(text.substr(i));
            break;
        }
        parser.EmitText(text.substr(i, open - i));
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            // With no closing bracket left, the rest is text, including the opening bracket.
            parser.EmitText(text.substr(open));
            break;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        if (!parser.ApplyTag(tag)) {
            // Both brackets are put back, so the refused tag shows as it was written.
            parser.EmitText(text.substr(open, close - open + 1));
        }
        i = close + 1;
    }
    return parser.Take();
}

int VisibleGlyphCount(const std::vector<RichTextGlyph>& glyphs) {
    int count = 0;
    for (const RichTextGlyph& glyph : glyphs) {
        // Sprites count as well as characters, spaces included.
        count += glyph.kind == GlyphKind::LineBreak ? 0 : 1;
    }
    return count;
}

// Sprites leave no trace in the result, while line breaks become newlines whether they came from a
// tag or the text.
std::string PlainText(const std::vector<RichTextGlyph>& glyphs) {
    std::string text;
    for (const RichTextGlyph& glyph : glyphs) {
        if (glyph.kind == GlyphKind::Character) {
            AppendUtf8(text, glyph.character);
        } else if (glyph.kind == GlyphKind::LineBreak) {
            text += '\n';
        }
    }
    return text;
}

} // namespace engine
