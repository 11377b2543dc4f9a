#pragma once

#include <memory>
#include <unordered_map>

#include "engine/gl/Gl.h"
#include "engine/render/Texture.h"

namespace engine::gl {

/// Device copies of textures, made on first use. An entry whose texture is gone is replaced, so a new
/// texture at a freed one's address never shows the old picture.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The device texture, or 0 when the texture has no pixels to show.
    GLuint Get(const std::shared_ptr<const Texture>& texture);

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint id = 0;
    };
    std::unordered_map<const Texture*, Entry> textures_;
};

} // namespace engine::gl
