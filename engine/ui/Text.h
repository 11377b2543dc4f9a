#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

/// Where a label's lines sit in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A rich-text label (see ParseRichText for the tags). A visible-character limit shows only the first
/// characters and sprites, for typewriter effects.
class Text final : public Graphic {
public:
    /// The text as set, tags included.
    const std::string& GetText() const { return text_; }
    /// Sets the text and parses it.
    void SetText(std::string text);
    /// Font size of untagged text (36 by default).
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    /// Where the lines sit in the rectangle (upper left by default).
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    /// Whether lines break between words to fit the rectangle's width (true by default).
    bool WordWrapping() const { return wordWrapping_; }
    void SetWordWrapping(bool wrap) { wordWrapping_ = wrap; }
    /// Best fit: whether the font size shrinks from FontSizeMax towards FontSizeMin until the text fits its
    /// rectangle (false by default: FontSize, and what does not fit runs out of the rectangle).
    bool EnableAutoSizing() const { return enableAutoSizing_; }
    void SetEnableAutoSizing(bool enable) { enableAutoSizing_ = enable; }
    /// The smallest size best fit goes down to (18 by default).
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float size) { fontSizeMin_ = size; }
    /// The size best fit starts from (72 by default).
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float size) { fontSizeMax_ = size; }
    /// The sprite set that <sprite=N> draws from, or null.
    const TextSpriteAsset* SpriteAsset() const { return spriteAsset_.get(); }
    void SetSpriteAsset(std::shared_ptr<const TextSpriteAsset> asset);
    /// How many characters and sprites show, from the start; -1 (the default) shows all.
    int MaxVisibleCharacters() const { return maxVisibleCharacters_; }
    void SetMaxVisibleCharacters(int count) { maxVisibleCharacters_ = count; }

    /// The parsed text. Sprites the sprite set lacks are left out (and logged when the text is set).
    const std::vector<RichTextGlyph>& Glyphs() const { return glyphs_; }
    /// Number of characters and sprites in the parsed text.
    int CharacterCount() const { return VisibleGlyphCount(glyphs_); }
    /// The glyphs shown under the visible-character limit: those before the first hidden character or
    /// sprite.
    std::vector<RichTextGlyph> VisibleGlyphs() const;
    /// The shown characters without tags or sprites.
    std::string ParsedText() const { return PlainText(VisibleGlyphs()); }

    static void Declare(Declaration<Text>& d) {
        d.Inherit<Graphic>();
        d.Field("text", &Text::text_);
        d.Field("fontSize", &Text::fontSize_);
        d.Field("maxVisibleCharacters", &Text::maxVisibleCharacters_);
        d.Field("alignment", &Text::alignment_);
        d.Field("wordWrapping", &Text::wordWrapping_);
        d.Field("spriteAsset", &Text::spriteAsset_);
        d.Field("enableAutoSizing", &Text::enableAutoSizing_);
        d.Field("fontSizeMin", &Text::fontSizeMin_);
        d.Field("fontSizeMax", &Text::fontSizeMax_);
    }

    void Awake() override;

private:
    void Parse();

    std::string text_;
    float fontSize_ = 36.0f;
    std::shared_ptr<const TextSpriteAsset> spriteAsset_;
    int maxVisibleCharacters_ = -1;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool wordWrapping_ = true;
    bool enableAutoSizing_ = false;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    std::vector<RichTextGlyph> glyphs_;
};

} // namespace engine
