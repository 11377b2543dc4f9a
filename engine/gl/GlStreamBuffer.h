#pragma once

#include <cstddef>
#include <initializer_list>

#include "engine/gl/Gl.h"

namespace engine::gl {

/// One float attribute of a vertex: how many floats, and where in the vertex.
struct GlAttribute {
    GLint floats;
    std::size_t offset;
};

/// Vertices written anew every frame (particles, trails, screens): a vertex array over one buffer that
/// only grows, so a steady stream writes in place.
class GlStreamBuffer {
public:
    /// Vertices of the given size in bytes, attributes numbered from 0 in the order given.
    GlStreamBuffer(std::size_t vertexBytes, std::initializer_list<GlAttribute> attributes);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    /// Binds the vertex array and writes the vertices into the buffer.
    void Upload(const void* vertices, std::size_t count);

private:
    std::size_t vertexBytes_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace engine::gl
