#include "engine/screendraw/TextLayout.h"

#include <algorithm>

#include "engine/screendraw/GlyphSource.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Half a pixel: what rounding of glyph boxes may add to a line that fits.
constexpr float kFitSlack = 0.5f;
// Best fit stops searching once the range is narrower than this many font units.
constexpr float kFitStep = 0.25f;

} // namespace

void TextLayout::Lay(const std::vector<RichTextGlyph>& glyphs, int visible, float sizeScale, float width,
                     bool wrap, GlyphSource& source) {
    sizeScale_ = sizeScale;
    lines_.clear();
    advances_.assign(glyphs.size(), 0.0f);
    Line line;
    int lastSpace = -1;
    int shown = 0;
    int end = 0;
    for (; end < static_cast<int>(glyphs.size()); ++end) {
        const RichTextGlyph& glyph = glyphs[end];
        if (glyph.kind != GlyphKind::LineBreak && visible >= 0 && shown >= visible) {
            break;
        }
        const float size = glyph.size * sizeScale;
        if (glyph.kind == GlyphKind::LineBreak) {
            line.end = end;
            line.size = std::max(line.size, size);
            lines_.push_back(line);
            line = Line{end + 1, end + 1, 0.0f, 0.0f};
            lastSpace = -1;
            continue;
        }
        ++shown;
        GlyphMetrics metrics;
        float advance = size; // a sprite is a square of the font size
        if (glyph.kind == GlyphKind::Character) {
            advance = source.Glyph(glyph.character, size, metrics) ? metrics.advance : 0.0f;
        }
        advances_[end] = advance;
        const bool isSpace = glyph.kind == GlyphKind::Character && glyph.character == U' ';
        // Break at the last space: it ends the line and takes no room. A line without one runs on.
        if (wrap && !isSpace && line.width + advance > width + kFitSlack && lastSpace >= line.first) {
            float kept = 0.0f;
            for (int i = line.first; i < lastSpace; ++i) {
                kept += advances_[i];
            }
            lines_.push_back({line.first, lastSpace, kept, line.size});
            line.first = lastSpace + 1;
            line.width -= kept + advances_[lastSpace];
            line.size = 0.0f;
            for (int i = line.first; i < end; ++i) {
                line.size = std::max(line.size, glyphs[i].size * sizeScale);
            }
            lastSpace = -1;
        }
        if (isSpace) {
            lastSpace = end;
        }
        line.width += advance;
        line.size = std::max(line.size, size);
    }
    line.end = end;
    lines_.push_back(line);
    // A space that ends a line takes no room in it.
    for (Line& each : lines_) {
        while (each.end > each.first && glyphs[each.end - 1].kind == GlyphKind::Character &&
               glyphs[each.end - 1].character == U' ') {
            each.width -= advances_[each.end - 1];
            --each.end;
        }
    }
}

void TextLayout::LayLabel(const Text& text, float pixelsPerUnit, float width, float height,
                          GlyphSource& source) {
    const std::vector<RichTextGlyph>& glyphs = text.Glyphs();
    const int visible = text.MaxVisibleCharacters();
    const bool wrap = text.WordWrapping();
    const float base = text.FontSize();
    if (!text.EnableAutoSizing() || base <= 0.0f) {
        Lay(glyphs, visible, pixelsPerUnit, width, wrap, source);
        return;
    }
    // The largest size that fits, searched by halving; tags' sizes scale with the label's.
    float low = std::min(text.FontSizeMin(), text.FontSizeMax());
    float high = text.FontSizeMax();
    Lay(glyphs, visible, pixelsPerUnit * high / base, width, wrap, source);
    if (FitsIn(width, height, source)) {
        return;
    }
    while (high - low > kFitStep) {
        const float middle = (low + high) * 0.5f;
        Lay(glyphs, visible, pixelsPerUnit * middle / base, width, wrap, source);
        (FitsIn(width, height, source) ? low : high) = middle;
    }
    Lay(glyphs, visible, pixelsPerUnit * low / base, width, wrap, source);
}

float TextLayout::Width() const {
    float widest = 0.0f;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

float TextLayout::Height(const GlyphSource& source) const {
    float total = 0.0f;
    for (const Line& line : lines_) {
        total += source.LineHeight(line.size);
    }
    return total;
}

bool TextLayout::FitsIn(float width, float height, const GlyphSource& source) const {
    return Width() <= width + kFitSlack && Height(source) <= height + kFitSlack;
}

} // namespace engine
