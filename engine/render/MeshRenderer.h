#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of its object's mesh filter.
class MeshRenderer : public Renderer {
public:
    /// The mesh's bounds in world space (a point at the object without a mesh).
    Bounds WorldBounds() const override;
};

} // namespace engine
