/*
 * Maps texture addresses to OpenGL textures, uploading on the first request. A weak pointer in
 * each entry tells whether the address still belongs to the same texture; if not, the id is kept
 * and its image replaced. A live texture is uploaded once, and ids are freed only with the cache.
 */
#include "engine/gl/GlTextureCache.h"

namespace engine::gl {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : textures_) {
        glDeleteTextures(1, &entry.id);
    }
}

GLuint GlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    // The upload reads exactly width * height * 4 bytes, so a 2 by 2 texture must hold 16.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() != static_cast<std::size_t>(texture->width) * texture->height * 4) {
        return 0;
    }
    Entry& entry = textures_[texture.get()];
    if (entry.id != 0 && entry.texture.lock() == texture) {
        return entry.id;
    }
    if (entry.id == 0) {
        glGenTextures(1, &entry.id);
    }
    entry.texture = texture;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first, so the shaders sample at (u, 1 - v).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return entry.id;
}

} // namespace engine::gl
