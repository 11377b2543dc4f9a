#pragma once

#include <cstdint>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlStreamBuffer.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/screendraw/ScreenDrawList.h"

namespace engine {
class FontAtlas;
}

namespace engine::gl {

/// Draws a screen draw list over whatever is in the framebuffer, blended, each batch inside its clip
/// rectangle, from its sprite's texture or the font atlas.
class GlScreenRenderer {
public:
    GlScreenRenderer();
    ~GlScreenRenderer();
    GlScreenRenderer(const GlScreenRenderer&) = delete;
    GlScreenRenderer& operator=(const GlScreenRenderer&) = delete;

    /// True when its shader compiled.
    bool Valid() const { return program_.Valid(); }
    /// Draws the list on a screen of the given pixel size; the atlas is copied again when it grew.
    void Draw(const ScreenDrawList& list, const FontAtlas& atlas, int width, int height);

private:
    GlProgram program_;
    GlTextureCache textures_;
    GlStreamBuffer stream_;
    GLuint atlasTexture_ = 0;
    std::uint64_t atlasVersion_ = ~std::uint64_t{0};
};

} // namespace engine::gl
