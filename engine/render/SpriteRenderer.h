#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite flat in its object's x-y plane, centred on the object.
class SpriteRenderer : public Renderer {
public:
    /// The sprite drawn (none draws nothing).
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Tint.
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    /// The sprite's rectangle in world space.
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
};

} // namespace engine
