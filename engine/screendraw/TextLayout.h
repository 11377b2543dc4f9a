#pragma once

#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

class GlyphSource;
class Text;

/// Lines of rich text laid out in a box. Lines break only at spaces (and line breaks): a word wider
/// than the box stays whole and runs out of it. A label with best fit takes the largest font size in its
/// range at which it fits, else the smallest, and overflows.
class TextLayout {
public:
    /// One line: glyphs [first, end), its width and its largest font size, in pixels.
    struct Line {
        int first = 0;
        int end = 0;
        float width = 0.0f;
        float size = 0.0f;
    };

    /// Lays out the first visible glyphs (-1 for all), each glyph's size times sizeScale pixels, in lines
    /// no wider than width when wrapping.
    void Lay(const std::vector<RichTextGlyph>& glyphs, int visible, float sizeScale, float width, bool wrap,
             GlyphSource& source);
    /// Lays out a label in a box of pixels, at pixelsPerUnit, with its wrapping and best fit.
    void LayLabel(const Text& text, float pixelsPerUnit, float width, float height, GlyphSource& source);

    /// The lines of the last layout.
    const std::vector<Line>& Lines() const { return lines_; }
    /// How far the pen moves on after each glyph (0 for glyphs not shown).
    const std::vector<float>& Advances() const { return advances_; }
    /// The multiplier from glyph sizes to pixels of the last layout.
    float SizeScale() const { return sizeScale_; }
    /// The widest line.
    float Width() const;
    /// The lines' heights together.
    float Height(const GlyphSource& source) const;
    /// True when the lines stay inside a box of that size.
    bool FitsIn(float width, float height, const GlyphSource& source) const;

private:
    std::vector<Line> lines_;
    std::vector<float> advances_;
    float sizeScale_ = 1.0f;
};

} // namespace engine
