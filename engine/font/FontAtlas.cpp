/*
 * Renders glyphs of a TrueType font into a single coverage picture and hands out their metrics at
 * the text size asked for. Load prepares the font, Glyph looks a character up in the cache, and
 * Bake draws it on its first use. Glyphs are packed left to right on shelves, each new shelf
 * starting below the tallest glyph of the one before. Metrics are kept at kRenderPixels and scaled
 * on the way out, so one drawing serves every text size.
 */
#include "engine/font/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The solid block in the atlas's top left corner, and the gap kept around each glyph so linear
// filtering never bleeds a neighbour in.
constexpr int kSolid = 4;
constexpr int kPadding = 2;
// Fonts larger than this are refused as not fonts of a game's screens.
constexpr std::uintmax_t kMaxFontBytes = 64u * 1024u * 1024u;
// Share of a line above the baseline when no font is loaded.
constexpr float kFallbackAscent = 0.8f;

} // namespace

// The font info points into `bytes`, so the two are kept together and the bytes must not change
// while the info is in use.
struct FontAtlas::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f; ///< font units to pixels at kRenderPixels
    float ascent = 0.0f;
    float lineGap = 0.0f;
    float descent = 0.0f;
};

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    for (int y = 0; y < kSolid; ++y) {
        for (int x = 0; x < kSolid; ++x) {
            pixels_[static_cast<std::size_t>(y) * kSize + x] = 255;
        }
    }
    // The first shelf starts right of the solid block, at x 6.
    shelfX_ = kSolid + kPadding;
}

// Defined here because the header only declares Font, and destroying its unique_ptr needs the full
// type.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kMaxFontBytes) {
        Log::Format(LogLevel::Error, "Font '{}' cannot be read", path.string());
        return false;
    }
    // The new font is built aside and moved in at the end, so a failed load leaves the earlier
    // font in use.
    auto font = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A byte count that differs from the file size means the read was cut short.
    if (font->bytes.size() != size ||
        stbtt_InitFont(&font->info, font->bytes.data(), stbtt_GetFontOffsetForIndex(font->bytes.data(), 0)) ==
            0) {
        Log::Format(LogLevel::Error, "Font '{}' is not a TrueType font", path.string());
        return false;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    // This scale makes ascent minus descent equal kRenderPixels. Descent is normally negative, as
    // it lies below the baseline.
    font->scale = stbtt_ScaleForPixelHeight(&font->info, kRenderPixels);
    font->ascent = static_cast<float>(ascent) * font->scale;
    font->descent = static_cast<float>(descent) * font->scale;
    font->lineGap = static_cast<float>(lineGap) * font->scale;
    font_ = std::move(font);
    // Cached glyphs came from the previous font and have to be drawn anew.
    glyphs_.clear();
    return true;
}

// Needs a loaded font, which Glyph checks first. An invalid result means the character cannot be
// shown.
FontAtlas::Baked FontAtlas::Bake(char32_t character) {
    Baked baked;
    const int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(character));
    // Index 0 is the font's missing glyph. A space is let through even then, so that words stay
    // apart.
    if (index == 0 && character != U' ') {
        return baked;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&font_->info, index, font_->scale, font_->scale, &x0, &y0, &x1, &y1);
    baked.metrics.advance = static_cast<float>(advance) * font_->scale;
    const int width = x1 - x0;
    const int height = y1 - y0;
    baked.valid = true;
    if (width <= 0 || height <= 0) {
        return baked; // nothing to draw, only room to take
    }
    // Starts a new shelf when the glyph and its gap do not fit. At x 1000 a glyph 30 wide would
    // need 1032 of 1024 pixels; if the tallest glyph on a first shelf was 40 high, the next shelf
    // starts at y 42.
    if (shelfX_ + width + kPadding > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ == 0 && shelfX_ < kSolid + kPadding) {
        shelfX_ = kSolid + kPadding;
    }
    if (shelfY_ + height > kSize) {
        // Warned about once only, while the glyph itself is marked invalid after having been set
        // valid above.
        if (!full_) {
            Log::Warning("Font atlas is full; further letters are left out");
            full_ = true;
        }
        baked.valid = false;
        return baked;
    }
    // The row stride is the atlas width, so the glyph is drawn straight into its place.
    stbtt_MakeGlyphBitmap(&font_->info, &pixels_[static_cast<std::size_t>(shelfY_) * kSize + shelfX_], width,
                          height, kSize, font_->scale, font_->scale, index);
    // The box with y up from the baseline; texture rows run down from the atlas's top.
    baked.metrics.x0 = static_cast<float>(x0);
    baked.metrics.x1 = static_cast<float>(x1);
    // The font library's y runs down, so the signs and the order flip: a box from -30 to 5 becomes
    // -5 to 30. The top edge y1 therefore goes with v0, the upper texture row.
    baked.metrics.y0 = static_cast<float>(-y1);
    baked.metrics.y1 = static_cast<float>(-y0);
    const float texel = 1.0f / static_cast<float>(kSize);
    baked.metrics.u0 = static_cast<float>(shelfX_) * texel;
    baked.metrics.u1 = static_cast<float>(shelfX_ + width) * texel;
    baked.metrics.v0 = static_cast<float>(shelfY_) * texel;
    baked.metrics.v1 = static_cast<float>(shelfY_ + height) * texel;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    // Grows only when pixels changed; blank and missing glyphs leave it alone.
    ++version_;
    return baked;
}

bool FontAtlas::Glyph(char32_t character, float pixelSize, GlyphMetrics& out) {
    if (!font_) {
        return false;
    }
    auto found = glyphs_.find(character);
    if (found == glyphs_.end()) {
        // Failures are cached too, so a missing character is not looked up in the font again on
        // each call.
        found = glyphs_.emplace(character, Bake(character)).first;
    }
    if (!found->second.valid) {
        return false;
    }
    const float k = pixelSize / kRenderPixels;
    const GlyphMetrics& m = found->second.metrics;
    // Only distances scale: at size 24 the factor is 0.5, and an advance of 30 becomes 15. Texture
    // coordinates stay, as the picture is the same.
    out = {m.advance * k, m.x0 * k, m.y0 * k, m.x1 * k, m.y1 * k, m.u0, m.v0, m.u1, m.v1};
    return true;
}

float FontAtlas::Ascent(float pixelSize) const {
    // Without a font, text of size 20 gets an ascent of 16, so layout still has a usable baseline.
    return font_ ? font_->ascent * pixelSize / kRenderPixels : pixelSize * kFallbackAscent;
}

float FontAtlas::LineHeight(float pixelSize) const {
    // Subtracting the negative descent adds the part below the baseline.
    return font_ ? (font_->ascent - font_->descent + font_->lineGap) * pixelSize / kRenderPixels : pixelSize;
}

void FontAtlas::WhiteTexel(float& u, float& v) const {
    // The centre of the solid block, 2 pixels in from both edges, so linear filtering reads solid
    // pixels only.
    u = v = static_cast<float>(kSolid) * 0.5f / static_cast<float>(kSize);
}

} // namespace engine
