/*
 * Turns a camera, renderers and particle systems into sorted lists for a graphics device. Build
 * clears the last frame, stores the camera's position, axes and matrices, and then adds each
 * renderer by its type, followed by the particles. Meshes become items in the opaque or
 * see-through list, while sprites, trails, particles and debug lines become coloured triangles in
 * effects_. The helpers read the stored camera values, so those must be set before anything is
 * added, and AddLines belongs after Build. Sorting comes last, once every item is known.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldBendBounds.h"

namespace engine {

namespace {

/// World units across a debug line: thin, yet visible from the game's camera distance.
constexpr float kDebugLineWidth = 0.08f;

// Graphics devices look down -z; the engine's cameras look down +z.
const Matrix4x4 kFlipZ = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));

// Either sign is enough: a material with another look still blends when its tint has an alpha of
// 0.5.
bool SeeThrough(const DrawItem& item) {
    return item.look == MaterialLook::Faded || item.color.a < 1.0f;
}

} // namespace

void DrawList::Build(const Camera& camera, const std::vector<Renderer*>& renderers,
                     const std::vector<Component*>& particleSystems) {
    // Clearing keeps the capacity of the vectors, so later frames can fill them without
    // allocating.
    opaque_.clear();
    transparent_.clear();
    bones_.clear();
    effects_.clear();
    culled_ = 0;

    const Transform& eye = camera.GetTransform();
    eye_ = eye.Position();
    cameraRight_ = eye.Right();
    cameraUp_ = eye.Up();
    // The camera's own scale is left out, as it would otherwise stretch the view. A point 5 units
    // ahead has z = 5 in the camera's space and -5 after the flip.
    view_ = kFlipZ * Matrix4x4::TRS(eye_, eye.Rotation(), Vector3::One()).Inverse();
    projection_ = Matrix4x4::Perspective(camera.FieldOfView(), camera.Aspect(), camera.NearClipPlane(),
                                         camera.FarClipPlane());

    for (Renderer* renderer : renderers) {
        if (renderer != nullptr && renderer->IsActiveAndEnabled()) {
            AddRenderer(camera, *renderer);
        }
    }
    for (Component* system : particleSystems) {
        if (system != nullptr) {
            AddParticles(*system);
        }
    }

    // Opaque: grouped by material so the device switches state less, nearest first to save shading.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Comparing material pointers only brings equal ones together; the order of the groups has
        // no meaning. Distances are squared, which sorts the same as the plain ones.
        if (a.look != b.look) {
            return a.look < b.look;
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        return a.distance < b.distance;
    });
    // See-through: farthest first, so nearer layers blend over farther ones.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Culls by the bounds first and then adds the renderer in the way its type needs; a type that
// matches no branch adds nothing.
void DrawList::AddRenderer(const Camera& camera, Renderer& renderer) {
    Vector3 corners[8];
    const WorldBendBounds* bent = bend_ != 0.0f ? renderer.GetComponent<WorldBendBounds>() : nullptr;
    (bent != nullptr ? bent->BentBounds() : renderer.WorldBounds()).Corners(corners);
    if (!camera.MayContain(corners, 8)) {
        ++culled_;
        return;
    }
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer)) {
        const MeshFilter* filter = mesh->GetComponent<MeshFilter>();
        if (filter != nullptr && filter->SharedMesh()) {
            AddItems(renderer, *filter->SharedMesh(), DrawnMatrix(renderer.GetTransform()), -1,
                     Color::White());
        }
    } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
        const Mesh* mesh = skinned->SharedMesh().get();
        if (mesh == nullptr) {
            return;
        }
        // An index and not a pointer, because bones_ may move in memory as it grows.
        const int firstBone = static_cast<int>(bones_.size());
        const Matrix4x4 own = DrawnMatrix(renderer.GetTransform());
        const std::vector<Ref<Transform>>& boneTransforms = skinned->Bones();
        const std::vector<Matrix4x4>& bindPoses = mesh->BindPoses();
        // A bone that is gone leaves its vertices where the renderer's own transform puts them.
        const std::size_t count = std::max<std::size_t>(bindPoses.size(), 1);
        // Adds at least one matrix, so firstBone is valid even for a mesh without bind poses. With
        // three poses and the second bone gone, the list gets bone 0, the renderer's own matrix
        // and bone 2. The items use an identity model, since these matrices already lead to world
        // space.
        for (std::size_t b = 0; b < count; ++b) {
            const bool live = b < boneTransforms.size() && boneTransforms[b] && b < bindPoses.size();
            bones_.push_back(live ? DrawnMatrix(*boneTransforms[b]) * bindPoses[b] : own);
        }
        AddItems(renderer, *mesh, Matrix4x4::Identity(), firstBone, Color::White());
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
        if (!sprite->GetSprite()) {
            return;
        }
        const Transform& transform = renderer.GetTransform();
        const Color material =
            renderer.SharedMaterial() ? BaseColorOf(*renderer.SharedMaterial()) : Color::White();
        const Vector3 scale = transform.LossyScale();
        const Vector2 size = sprite->GetSprite()->size;
        // AddQuad takes half edges: a sprite 2 wide at scale 3 reaches 3 units to each side of its
        // centre.
        AddQuad(transform.Position(), transform.Right() * (size.x * scale.x * 0.5f),
                transform.Up() * (size.y * scale.y * 0.5f), sprite->GetColor() * material);
    } else if (dynamic_cast<TrailRenderer*>(&renderer) != nullptr) {
        AddTrail(renderer);
    }
}

// The pose source has the first say; without one, or when it returns false, the transform's
// current matrix is used.
Matrix4x4 DrawList::DrawnMatrix(const Transform& transform) const {
    Matrix4x4 drawn;
    if (poseSource_ != nullptr && poseSource_(transform, drawn)) {
        return drawn;
    }
    return transform.LocalToWorldMatrix();
}

void DrawList::AddItems(Renderer& renderer, const Mesh& mesh, const Matrix4x4& model, int firstBone,
                        const Color& tint) {
    const std::vector<std::shared_ptr<Material>>& materials = renderer.SharedMaterials();
    if (materials.empty() || mesh.VertexCount() == 0) {
        return;
    }
    // Measured once to the centre of the whole renderer, so its sub-meshes all sort at the same
    // distance.
    const float distance = (renderer.WorldBounds().center - eye_).SqrMagnitude();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        // Sub-meshes beyond the material slots take the last slot's material.
        const Material* material = materials[std::min<std::size_t>(s, materials.size() - 1)].get();
        if (material == nullptr) {
            continue;
        }
        DrawItem item{&mesh, s,         material, LookOf(*material), BaseColorOf(*material) * tint,
                      model, firstBone, distance};
        (SeeThrough(item) ? transparent_ : opaque_).push_back(item);
    }
}

// right and up run from the centre to the edges. The two triangles, a-b-c and a-c-d, share the
// diagonal from a to c.
void DrawList::AddQuad(const Vector3& centre, const Vector3& right, const Vector3& up, const Color& color) {
    const Vector3 a = centre - right - up;
    const Vector3 b = centre + right - up;
    const Vector3 c = centre + right + up;
    const Vector3 d = centre - right + up;
    effects_.insert(effects_.end(), {{a, color}, {b, color}, {c, color}, {a, color}, {c, color}, {d, color}});
}

void DrawList::AddTrail(Renderer& renderer) {
    const auto& trail = static_cast<TrailRenderer&>(renderer);
    const int count = trail.PositionCount();
    // A ribbon needs two points, and the ages below are divided by Time().
    if (count < 2 || trail.Time() <= 0.0f) {
        return;
    }
    const Color base = renderer.SharedMaterial() ? BaseColorOf(*renderer.SharedMaterial()) : Color::White();
    // A ribbon across the camera's line of sight, narrowing and fading from the newest point to the oldest.
    auto edge = [&](int i, const Vector3& along, Vector3& left, Vector3& right, Color& color) {
        // Age as a share of the trail's time: 0.5 s of 2 s gives 0.25, so a width going from 1 to
        // 0 is 0.75 there and the alpha keeps 75 percent.
        const float age = std::clamp(trail.Age(i) / trail.Time(), 0.0f, 1.0f);
        const float width = trail.StartWidth() + (trail.EndWidth() - trail.StartWidth()) * age;
        const Vector3 position = trail.GetPosition(i);
        const Vector3 side = Vector3::Cross(along, eye_ - position).Normalized() * (width * 0.5f);
        left = position - side;
        right = position + side;
        color = base;
        color.a *= 1.0f - age;
    };
    // Each pair of neighbouring points gives one segment of two triangles, so count points add 6 *
    // (count - 1) vertices.
    for (int i = 0; i + 1 < count; ++i) {
        const Vector3 along = trail.GetPosition(i + 1) - trail.GetPosition(i);
        Vector3 l0, r0, l1, r1;
        Color c0, c1;
        edge(i, along, l0, r0, c0);
        edge(i + 1, along, l1, r1, c1);
        effects_.insert(effects_.end(), {{l0, c0}, {r0, c0}, {r1, c1}, {l0, c0}, {r1, c1}, {l1, c1}});
    }
}

// Components of another type are passed over.
void DrawList::AddParticles(Component& component) {
    const auto* system = dynamic_cast<const ParticleSystem*>(&component);
    if (system == nullptr) {
        return;
    }
    for (const Particle& particle : system->Particles()) {
        Color color = particle.color;
        // Fades as it ages.
        color.a *=
            particle.lifetime > 0.0f ? std::clamp(particle.remaining / particle.lifetime, 0.0f, 1.0f) : 1.0f;
        const float half = particle.size * 0.5f;
        // Built from the camera's own axes, so each particle faces the view.
        AddQuad(particle.position, cameraRight_ * half, cameraUp_ * half, color);
    }
}

void DrawList::AddLines(const std::vector<DebugLine>& lines) {
    for (const DebugLine& line : lines) {
        const Vector3 along = line.end - line.start;
        const Vector3 centre = line.start + along * 0.5f;
        // Across both the line and the view, so the strip shows its full width.
        Vector3 across = Vector3::Cross(along, centre - eye_);
        // The cross product is zero when the line has no length or points straight at the eye; the
        // camera's right then stands in, as a zero vector gives no direction.
        if (across.SqrMagnitude() <= 0.0f) {
            across = cameraRight_;
        }
        // The line runs along the quad's first axis, reaching half its length each way, and the
        // strip is 0.04 wide on either side.
        AddQuad(centre, along * 0.5f, across.Normalized() * (kDebugLineWidth * 0.5f), line.color);
    }
}

} // namespace engine
