#pragma once

namespace engine {

/// A glyph measured at a font size in pixels: its box from the pen on the baseline (y up), how far the
/// pen moves on, and where its picture lies in the atlas (texture coordinates, v down).
struct GlyphMetrics {
    float advance = 0.0f;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

/// Where screen text gets its letters: the windowed build's font atlas, or a fixed-width stand-in.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    /// Measures a character at a size; false when the font cannot show it (it is then skipped).
    virtual bool Glyph(char32_t character, float pixelSize, GlyphMetrics& out) = 0;
    /// Height above the baseline of the tallest letters.
    virtual float Ascent(float pixelSize) const = 0;
    /// Distance from one baseline to the next.
    virtual float LineHeight(float pixelSize) const = 0;
    /// Texture coordinates of an opaque white texel of the atlas, for plain shapes.
    virtual void WhiteTexel(float& u, float& v) const = 0;
};

} // namespace engine
