#pragma once

#include <string>

#include "engine/gl/Gl.h"

namespace engine::gl {

/// A linked vertex and fragment shader pair. Compile and link errors are logged with the program's name
/// and leave it invalid (drawing with it does nothing).
class GlProgram {
public:
    GlProgram() = default;
    /// Compiles both stages with the defines put after the version line.
    GlProgram(const std::string& name, const std::string& defines, const char* vertexSource,
              const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// True when it linked.
    bool Valid() const { return id_ != 0; }
    /// The program object.
    GLuint Id() const { return id_; }
    /// A uniform's location (-1 when the program has none of that name).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace engine::gl
