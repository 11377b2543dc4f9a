#pragma once

#include <array>
#include <vector>

#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlStreamBuffer.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace engine::gl {

/// Draws a draw list into the current framebuffer: the sky, the opaque meshes, the see-through ones,
/// then the particles and trails. Needs a current OpenGL 3.3 core context for its whole life.
class GlWorldRenderer {
public:
    GlWorldRenderer();
    ~GlWorldRenderer();
    GlWorldRenderer(const GlWorldRenderer&) = delete;
    GlWorldRenderer& operator=(const GlWorldRenderer&) = delete;

    /// True when every shader compiled.
    bool Valid() const;
    /// The mesh buffers (the render service's uploader while the window lives).
    GlMeshCache& Meshes() { return meshes_; }
    /// Colour of the sky behind everything.
    Color SkyColor() const { return sky_; }
    void SetSkyColor(const Color& color) { sky_ = color; }

    /// Clears a viewport of the given size in pixels to the sky.
    void DrawSky(int width, int height);
    /// Clears to the sky and draws the list over a viewport of the given size in pixels.
    void Draw(const DrawList& list, int width, int height);
    /// Draw calls of the last Draw.
    int DrawCalls() const { return drawCalls_; }

private:
    static constexpr int kLooks = 4;
    /// A mesh program and the places of the uniforms set per item, looked up once.
    struct MeshProgram {
        GlProgram program;
        GLint model = -1;
        GLint firstBone = -1;
        GLint color = -1;
        GLint textured = -1;
    };
    const MeshProgram& ProgramFor(MaterialLook look, bool skinned) const;
    void DrawItems(const DrawList& list, const std::vector<DrawItem>& items);
    void UploadBones(const std::vector<Matrix4x4>& bones);
    void DrawEffects(const DrawList& list);

    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::array<MeshProgram, kLooks * 2> meshPrograms_;
    GlProgram effectProgram_;
    GLuint boneTexture_ = 0;
    int boneRows_ = 0;
    std::vector<float> boneScratch_;
    GlStreamBuffer effects_;
    Color sky_{0.53f, 0.75f, 0.92f, 1.0f};
    int drawCalls_ = 0;
};

} // namespace engine::gl
