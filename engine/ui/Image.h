#pragma once

#include <memory>

#include "engine/render/SpriteAsset.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// How an image is drawn: whole, or filled part-way.
enum class ImageType { Simple, Filled };

/// The direction a filled image fills in.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Where a fill starts. Horizontal: Left 0, Right 1; vertical: Bottom 0, Top 1; radial fills count the
/// edges (or corners for Radial90) Bottom 0, Right 1, Top 2, Left 3.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

/// A sprite drawn in its rect transform, tinted, optionally filled part-way.
class Image final : public Graphic {
public:
    /// The sprite drawn, or null for a plain rectangle of the colour.
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Whole or filled (Simple by default).
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    /// The fill direction of a filled image (Radial360 by default).
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// Where the fill starts (Bottom by default).
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    /// The filled fraction, 0 to 1 (1 by default).
    float FillAmount() const { return fillAmount_; }
    /// Sets the filled fraction, clamped to 0..1.
    void SetFillAmount(float amount);
    /// Whether a radial fill runs clockwise (true by default).
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    static void Declare(Declaration<Image>& d) {
        d.Inherit<Graphic>();
        d.Field("sprite", &Image::sprite_);
        d.Field("type", &Image::type_);
        d.Field("fillMethod", &Image::fillMethod_);
        d.Field("fillOrigin", &Image::fillOrigin_);
        d.Field("fillAmount", &Image::fillAmount_);
        d.Field("fillClockwise", &Image::fillClockwise_);
    }

private:
    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};

} // namespace engine
