#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture drawn flat: a rectangle of a texture, its pivot and its size in world units.
struct Sprite {
    std::string name;
    /// Size in world units: the rectangle's pixels over the pixels per unit.
    Vector2 size{1.0f, 1.0f};
    /// The texture it is cut from (null for a sprite made in code without one).
    std::shared_ptr<const Texture> texture;
    /// The rectangle in the texture, in pixels from the bottom left.
    Rect rect;
    /// The point it is placed by, as a share of the rectangle from the bottom left (0.5, 0.5: the centre).
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100.0f;
};

} // namespace engine
