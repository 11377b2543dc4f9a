/*
 * Keeps a parsed glyph list in step with the text, font size and sprite set, and cuts it to the
 * visible-character limit on request. Changing one of those three parses again; changing the limit
 * does not, so a typewriter effect can step it cheaply.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

void Text::Awake() {
    Graphic::Awake();
    Parse();
}

void Text::SetText(std::string text) {
    text_ = std::move(text);
    Parse();
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
    Parse();
}

void Text::SetSpriteAsset(std::shared_ptr<const TextSpriteAsset> asset) {
    spriteAsset_ = std::move(asset);
    Parse();
}

// Rebuilds the list from the source text, so sprites dropped earlier return once a set that has
// them is assigned.
void Text::Parse() {
    glyphs_ = ParseRichText(text_, Color::White(), fontSize_);
    std::erase_if(glyphs_, [this](const RichTextGlyph& glyph) {
        if (glyph.kind != GlyphKind::Sprite) {
            return false;
        }
        if (spriteAsset_ == nullptr) {
            Log::Format(LogLevel::Warning, "Text {}: <sprite={}> without a sprite set", Name(),
                        glyph.spriteIndex);
            return true;
        }
        if (glyph.spriteIndex >= static_cast<int>(spriteAsset_->sprites.size())) {
            Log::Format(LogLevel::Warning, "Text {}: sprite set {} has no sprite {}", Name(),
                        spriteAsset_->name, glyph.spriteIndex);
            return true;
        }
        return false;
    });
}

// Line breaks are copied without counting. For "ab", a break and "c", a limit of 2 gives a, b and
// the break, stopping at c.
std::vector<RichTextGlyph> Text::VisibleGlyphs() const {
    if (maxVisibleCharacters_ < 0) {
        return glyphs_;
    }
    std::vector<RichTextGlyph> shown;
    int visible = 0;
    for (const RichTextGlyph& glyph : glyphs_) {
        if (glyph.kind != GlyphKind::LineBreak) {
            if (visible == maxVisibleCharacters_) {
                break;
            }
            ++visible;
        }
        shown.push_back(glyph);
    }
    return shown;
}

} // namespace engine
