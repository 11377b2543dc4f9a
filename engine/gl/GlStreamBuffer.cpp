/*
 * Owns a vertex array and a buffer; the constructor fixes the layout and Upload replaces the
 * contents from the start. Upload leaves the vertex array bound, so the caller can draw straight
 * away. Capacity counts vertices, not bytes.
 */
#include "engine/gl/GlStreamBuffer.h"

namespace engine::gl {

GlStreamBuffer::GlStreamBuffer(std::size_t vertexBytes, std::initializer_list<GlAttribute> attributes)
    : vertexBytes_(vertexBytes) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    GLuint index = 0;
    for (const GlAttribute& attribute : attributes) {
        glEnableVertexAttribArray(index);
        // This call records the buffer bound at the moment, so the layout stays valid when Upload
        // gives that buffer a new store.
        glVertexAttribPointer(index, attribute.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexBytes),
                              reinterpret_cast<const void*>(attribute.offset));
        ++index;
    }
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlStreamBuffer::Upload(const void* vertices, std::size_t count) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A first upload of 100 makes room for 200; the next new store comes at 201.
    if (count > capacity_) {
        // Twice what is needed, so a slowly growing stream does not make a new store every frame.
        capacity_ = count * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * vertexBytes_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * vertexBytes_), vertices);
}

} // namespace engine::gl
