/*
 * Puts a box without depth around the local origin and carries it into the world; without a sprite
 * it is a point.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
    const Vector3 size = sprite_ ? Vector3(sprite_->size.x, sprite_->size.y, 0.0f) : Vector3::Zero();
    return Bounds(Vector3::Zero(), size).Transformed(GetTransform().LocalToWorldMatrix());
}

} // namespace engine
