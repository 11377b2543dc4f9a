/*
 * Draws a 3D frame: it clears to the sky color, uploads the bone matrices, then draws opaque
 * items, transparent items and effects. Shader programs are built once, a plain and a skinned one
 * for each look, and DrawItems picks between them per item, taking buffers and textures from the
 * caches. The order in Draw matters: bones must be in place before skinned items, opaque depth
 * before blended drawing, and the sweep must wait until no mesh buffers are in use.
 */
#include "engine/gl/GlWorldRenderer.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

namespace {

// Bone matrices lie in a float texture, four texels (the columns) per bone, this many bones a row.
constexpr int kBonesPerRow = 256;
// The Bone function in the vertex shader repeats this number and the row length as literals, so
// they must change together.
constexpr int kTexelsPerBone = 4;
// Direction towards the sun: high and from the front left, so a cube shows three shades.
constexpr float kSun[3] = {-0.35f, 0.85f, -0.4f};

// Bone 300 lies at column (300 % 256) * 4 = 176 of row 1 and takes texels 176 to 179. The bend
// lowers a vertex by the square of its horizontal distance from the eye: 0.001 at distance 100
// gives 10 units. V is flipped because textures are uploaded top row first.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aBone;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uBend;
#ifdef SKINNED
uniform sampler2D uBones;
uniform int uFirstBone;
mat4 Bone(int index) {
    int i = uFirstBone + index;
    ivec2 at = ivec2((i % 256) * 4, i / 256);
    return mat4(texelFetch(uBones, at, 0), texelFetch(uBones, at + ivec2(1, 0), 0),
                texelFetch(uBones, at + ivec2(2, 0), 0), texelFetch(uBones, at + ivec2(3, 0), 0));
}
#endif
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
void main() {
#ifdef SKINNED
    mat4 model = Bone(int(aBone + 0.5));
#else
    mat4 model = uModel;
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vec2 away = world.xz - uEye.xz;
    world.y -= uBend * dot(away, away);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUV = vec2(aUV.x, 1.0 - aUV.y);
    gl_Position = uViewProjection * world;
}
)";

// LOOK is fixed at compile time: 2 adds a highlight to a gold tint, 3 turns the lit color into
// darkened grey, and the other values share the plain lighting. Ambient light runs from a fixed
// tone for normals facing down to the sky color for those facing up. A zero normal is replaced by
// up, since normalizing it is undefined.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
uniform vec4 uColor;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uSky;
uniform bool uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    vec4 base = uColor;
    if (uTextured) {
        base *= texture(uTexture, vUV);
    }
    float diffuse = max(dot(n, uSun), 0.0);
    vec3 ambient = mix(vec3(0.35, 0.32, 0.3), uSky, n.y * 0.5 + 0.5);
#if LOOK == 2
    vec3 gold = vec3(1.0, 0.77, 0.26) * base.rgb;
    vec3 toEye = normalize(uEye - vWorld);
    float shine = pow(max(dot(reflect(-uSun, n), toEye), 0.0), 24.0);
    vec3 color = gold * (0.3 + 0.8 * diffuse) + shine * vec3(1.0, 0.95, 0.75);
#else
    vec3 color = base.rgb * (ambient * 0.45 + diffuse * 0.7);
#endif
#if LOOK == 3
    color = vec3(dot(color, vec3(0.299, 0.587, 0.114)) * 0.8);
#endif
    fragColor = vec4(color, base.a);
}
)";

// Positions are taken as world space, with neither a model matrix nor the bend applied.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kEffectFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The enum's number serves as both the LOOK define and the table index, so its values must stay in
// step with the constructor's name list.
int LookIndex(MaterialLook look) {
    return static_cast<int>(look);
}

} // namespace

GlWorldRenderer::GlWorldRenderer()
    : effects_(sizeof(ColoredVertex),
               {{3, offsetof(ColoredVertex, position)}, {4, offsetof(ColoredVertex, color)}}) {
    const char* names[kLooks] = {"lit", "faded", "gold", "off"};
    for (int look = 0; look < kLooks; ++look) {
        for (int skinned = 0; skinned < 2; ++skinned) {
            const std::string defines =
                "#define LOOK " + std::to_string(look) + "\n" + (skinned != 0 ? "#define SKINNED\n" : "");
            // The skinned flag is the low part of the index, so look 2 skinned sits at 2 * 2 + 1 =
            // 5; ProgramFor relies on the same formula.
            MeshProgram& made = meshPrograms_[look * 2 + skinned];
            made.program = GlProgram(std::string(names[look]) + (skinned != 0 ? " skinned" : ""), defines,
                                     kMeshVertex, kMeshFragment);
            // A uniform the variant does not use has location -1, which OpenGL ignores when set,
            // so DrawItems can set them all without branching.
            made.model = made.program.Uniform("uModel");
            made.firstBone = made.program.Uniform("uFirstBone");
            made.color = made.program.Uniform("uColor");
            made.textured = made.program.Uniform("uTextured");
        }
    }
    effectProgram_ = GlProgram("effects", "", kEffectVertex, kEffectFragment);
    glGenTextures(1, &boneTexture_);
}

GlWorldRenderer::~GlWorldRenderer() {
    glDeleteTextures(1, &boneTexture_);
}

// DrawItems tests each program on its own, so the others still draw when this is false.
bool GlWorldRenderer::Valid() const {
    for (const MeshProgram& mesh : meshPrograms_) {
        if (!mesh.program.Valid()) {
            return false;
        }
    }
    return effectProgram_.Valid();
}

const GlWorldRenderer::MeshProgram& GlWorldRenderer::ProgramFor(MaterialLook look, bool skinned) const {
    return meshPrograms_[LookIndex(look) * 2 + (skinned ? 1 : 0)];
}

void GlWorldRenderer::DrawSky(int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask; with writes off, the old depth would remain.
    glDepthMask(GL_TRUE);
    glClearColor(sky_.r, sky_.g, sky_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlWorldRenderer::Draw(const DrawList& list, int width, int height) {
    DrawSky(width, height);
    // The counter moves before any Get, so meshes drawn now are stamped with this frame.
    meshes_.NextFrame();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Content is authored for either winding, so both faces draw.
    glDisable(GL_CULL_FACE);
    UploadBones(list.BoneMatrices());

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(list, list.Opaque());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but write none, so they do not hide
    // others drawn after them.
    glDepthMask(GL_FALSE);
    DrawItems(list, list.Transparent());
    DrawEffects(list);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (meshes_.Count() > 0) {
        meshes_.Sweep();
    }
}

void GlWorldRenderer::UploadBones(const std::vector<Matrix4x4>& bones) {
    if (bones.empty()) {
        return;
    }
    // Rounds up: 256 bones take one row, 257 take two.
    const int rows = static_cast<int>((bones.size() + kBonesPerRow - 1) / kBonesPerRow);
    // Bones live on unit 1, leaving unit 0 to the color texture. Unit 0 is made active again
    // below, because the texture cache binds to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    if (rows > boneRows_) {
        boneRows_ = rows;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kBonesPerRow * kTexelsPerBone, boneRows_, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
        // The default filter expects mipmaps, and without them the texture would count as
        // incomplete and the shader's fetches would fail.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Whole rows, the last one padded, so one call writes them all.
    boneScratch_.resize(static_cast<std::size_t>(rows) * kBonesPerRow * 16);
    for (std::size_t b = 0; b < bones.size(); ++b) {
        // Sixteen floats fill four RGBA texels, which the shader reads back as the matrix's
        // columns.
        std::copy(bones[b].m, bones[b].m + 16, boneScratch_.begin() + static_cast<std::ptrdiff_t>(b * 16));
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBonesPerRow * kTexelsPerBone, rows, GL_RGBA, GL_FLOAT,
                    boneScratch_.data());
    glActiveTexture(GL_TEXTURE0);
}

// Each item must have a mesh and a material, as both are dereferenced untested. Items without
// buffers, with a submesh out of range or with an invalid program are skipped and not counted as
// draw calls.
void GlWorldRenderer::DrawItems(const DrawList& list, const std::vector<DrawItem>& items) {
    const Matrix4x4 viewProjection = list.Projection() * list.View();
    const MeshProgram* bound = nullptr;
    for (const DrawItem& item : items) {
        const GlMesh* mesh = meshes_.Get(*item.mesh);
        if (mesh == nullptr || item.subMesh >= item.mesh->SubMeshCount()) {
            continue;
        }
        // Zero is a valid first bone; only a negative one means unskinned.
        const MeshProgram& shader = ProgramFor(item.look, item.firstBone >= 0);
        const GlProgram& program = shader.program;
        if (!program.Valid()) {
            continue;
        }
        // These values are the same for the whole list and stay in the program object, so they are
        // set only when the program changes. Neighboring items with the same look and skinning
        // save the work.
        if (&shader != bound) {
            bound = &shader;
            glUseProgram(program.Id());
            glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
            glUniform3f(program.Uniform("uSun"), kSun[0], kSun[1], kSun[2]);
            glUniform3f(program.Uniform("uEye"), list.Eye().x, list.Eye().y, list.Eye().z);
            glUniform1f(program.Uniform("uBend"), list.Bend());
            glUniform3f(program.Uniform("uSky"), sky_.r, sky_.g, sky_.b);
            glUniform1i(program.Uniform("uTexture"), 0);
            glUniform1i(program.Uniform("uBones"), 1);
        }
        glUniformMatrix4fv(shader.model, 1, GL_FALSE, item.model.m);
        glUniform1i(shader.firstBone, item.firstBone);
        glUniform4f(shader.color, item.color.r, item.color.g, item.color.b, item.color.a);
        // The named map wins, and the main texture is used only when it is absent.
        std::shared_ptr<const Texture> texture = item.material->GetTexture("_BaseMap");
        if (!texture) {
            texture = item.material->MainTexture();
        }
        const GLuint textureId = textures_.Get(texture);
        glUniform1i(shader.textured, textureId != 0 ? 1 : 0);
        if (textureId != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textureId);
        }
        const SubMeshDescriptor& sub = item.mesh->SubMeshes()[item.subMesh];
        glBindVertexArray(mesh->vertexArray);
        // The offset is in bytes: a submesh starting at index 36 begins at 144.
        glDrawElements(
            GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(sub.indexStart) * sizeof(GLuint)));
        ++drawCalls_;
    }
}

// Relies on the blend and depth state Draw set for transparent items. The vertices form a plain
// triangle list, three to a triangle, drawn in one call whatever their number.
void GlWorldRenderer::DrawEffects(const DrawList& list) {
    const std::vector<ColoredVertex>& effects = list.Effects();
    if (effects.empty() || !effectProgram_.Valid()) {
        return;
    }
    const Matrix4x4 viewProjection = list.Projection() * list.View();
    glUseProgram(effectProgram_.Id());
    glUniformMatrix4fv(effectProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    effects_.Upload(effects.data(), effects.size());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effects.size()));
    ++drawCalls_;
}

} // namespace engine::gl
