#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/screendraw/GlyphSource.h"

namespace engine {

/// A TrueType font and an atlas of the glyphs drawn so far: one channel of coverage, glyphs rendered
/// once at a fixed size on first use and scaled to every text size. A corner of the atlas is solid, so
/// plain shapes draw from the same picture as text.
class FontAtlas final : public GlyphSource {
public:
    /// Width and height of the atlas in pixels.
    static constexpr int kSize = 1024;
    /// The size glyphs are rendered at, in pixels.
    static constexpr float kRenderPixels = 48.0f;

    FontAtlas();
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Reads a TrueType file; false, logged, when it is missing or not a font.
    bool Load(const std::filesystem::path& path);
    /// True once a font is loaded.
    bool Loaded() const { return font_ != nullptr; }
    /// The atlas's coverage, row by row from the top.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// Grows whenever a glyph is added, so a device copy knows when to refresh.
    std::uint64_t Version() const { return version_; }

    bool Glyph(char32_t character, float pixelSize, GlyphMetrics& out) override;
    float Ascent(float pixelSize) const override;
    float LineHeight(float pixelSize) const override;
    void WhiteTexel(float& u, float& v) const override;

private:
    struct Font;
    struct Baked {
        bool valid = false;
        GlyphMetrics metrics; ///< at kRenderPixels
    };
    Baked Bake(char32_t character);

    std::unique_ptr<Font> font_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Baked> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
    std::uint64_t version_ = 0;
};

} // namespace engine
