/*
 * Draws batches of 2D triangles with one shader, colored by a picture or shaped by the font atlas.
 * Draw refreshes the atlas texture when its version differs, uploads the whole vertex list once,
 * then sets texture and scissor for each batch and draws its range of that stream. Blending and
 * scissoring are switched off again at the end, while depth testing stays off for whoever draws
 * next.
 */
#include "engine/gl/GlScreenRenderer.h"

#include <cstddef>

#include "engine/font/FontAtlas.h"

namespace engine::gl {

namespace {

// Pixels map to clip space without a flip: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and
// 800 gives 1. So y = 0 is the bottom edge, the same origin glScissor uses.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSaturation;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out float vSaturation;
void main() {
    vUV = aUV;
    vColor = aColor;
    vSaturation = aSaturation;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Without a picture the color comes from the vertex and the atlas's red channel only scales its
// alpha. A saturation of 0 gives plain grey, 1 the full color.
const char* const kFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vSaturation;
uniform sampler2D uAtlas;
uniform bool uTextured;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uTextured) {
        color *= texture(uAtlas, vUV);
    } else {
        color.a *= texture(uAtlas, vUV).r;
    }
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(grey), color.rgb, clamp(vSaturation, 0.0, 1.0)), color.a);
}
)";

} // namespace

// The attributes must stay in the order of the shader's locations 0 to 3.
GlScreenRenderer::GlScreenRenderer()
    : program_("screens", "", kVertex, kFragment),
      stream_(sizeof(ScreenVertex), {{2, offsetof(ScreenVertex, x)},
                                     {2, offsetof(ScreenVertex, u)},
                                     {4, offsetof(ScreenVertex, color)},
                                     {1, offsetof(ScreenVertex, saturation)}}) {
    glGenTextures(1, &atlasTexture_);
}

GlScreenRenderer::~GlScreenRenderer() {
    glDeleteTextures(1, &atlasTexture_);
}

void GlScreenRenderer::Draw(const ScreenDrawList& list, const FontAtlas& atlas, int width, int height) {
    const std::vector<ScreenVertex>& vertices = list.Vertices();
    if (vertices.empty() || !program_.Valid()) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    if (atlas.Version() != atlasVersion_) {
        atlasVersion_ = atlas.Version();
        // Atlas rows are one byte per pixel and tightly packed, while OpenGL assumes rows aligned
        // to 4 bytes by default.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glUseProgram(program_.Id());
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uAtlas"), 0);
    stream_.Upload(vertices.data(), vertices.size());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    const GLint textured = program_.Uniform("uTextured");
    for (const ScreenBatch& batch : list.Batches()) {
        // glScissor rejects a negative size and would leave the previous batch's rectangle in
        // force.
        if (batch.count == 0 || batch.clip.width <= 0.0f || batch.clip.height <= 0.0f) {
            continue;
        }
        // Get may bind a texture while making it, so the batch's own bind has to follow.
        const GLuint picture = batch.texture ? textures_.Get(batch.texture) : 0;
        glBindTexture(GL_TEXTURE_2D, picture != 0 ? picture : atlasTexture_);
        glUniform1i(textured, picture != 0 ? 1 : 0);
        glScissor(static_cast<GLint>(batch.clip.x), static_cast<GLint>(batch.clip.y),
                  static_cast<GLsizei>(batch.clip.width + 0.5f),
                  static_cast<GLsizei>(batch.clip.height + 0.5f));
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace engine::gl
