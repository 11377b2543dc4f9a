/*
 * Builds a program from two shader sources and owns the OpenGL object. The constructor links only
 * when both stages compiled and leaves the id at zero on failure, which the destructor and the
 * moves take as nothing to delete. A move empties its source, so each program has one owner.
 */
#include "engine/gl/GlProgram.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {

constexpr const char* kVersion = "#version 330 core\n";

GLuint Compile(const std::string& name, GLenum stage, const std::string& defines, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants the version line ahead of other code, so the sources must not carry their own.
    const char* parts[] = {kVersion, defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
        Log::Format(LogLevel::Error, "Shader '{}' ({}) does not compile: {}", name,
                    stage == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const std::string& name, const std::string& defines, const char* vertexSource,
                     const char* fragmentSource) {
    // Both stages compile before either result is tested, so errors in both are logged at once.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, defines, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    if (vertex != 0 && fragment != 0) {
        id_ = glCreateProgram();
        glAttachShader(id_, vertex);
        glAttachShader(id_, fragment);
        glLinkProgram(id_);
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char text[2048] = {};
            glGetProgramInfoLog(id_, sizeof(text) - 1, nullptr, text);
            Log::Format(LogLevel::Error, "Shader '{}' does not link: {}", name, text);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A linked program no longer needs its shader objects; one still attached is only marked and
    // goes with the program.
    if (vertex != 0) {
        glDeleteShader(vertex);
    }
    if (fragment != 0) {
        glDeleteShader(fragment);
    }
}

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test a self-move would delete the program and then keep its dead id.
    if (this != &other) {
        if (id_ != 0) {
            glDeleteProgram(id_);
        }
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

} // namespace engine::gl
