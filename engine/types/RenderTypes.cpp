/*
 * Describes the drawing components to the type registry: mesh filters, the renderers, the mesh
 * combiner and the bend bounds. The renderers build on one shared declaration for materials and
 * shadows, brought in with Inherit, and add their own properties after it. RegisterRenderTypes
 * registers the shadow enum and then each component with its declare function; WorldBendBounds is
 * declared in place by a lambda.
 */
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldBendBounds.h"
#include "engine/serialization/Enums.h"
#include "engine/serialization/Types.h"
#include "engine/types/TypeGroups.h"

namespace engine {

namespace {

void DeclareMeshFilter(Declaration<MeshFilter>& d) {
    d.Property("sharedMesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh);
}

// Shared by the four renderer types below and not registered by itself, so a property added here
// becomes available on all of them.
void DeclareRenderer(Declaration<Renderer>& d) {
    d.Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials);
    // The data key and the accessor names differ here, so searching the code for the key will not
    // find the accessor.
    d.Property("shadowCastingMode", &Renderer::ShadowCasting, &Renderer::SetShadowCasting);
}

void DeclareMeshRenderer(Declaration<MeshRenderer>& d) {
    // A mesh renderer adds nothing to the base: its mesh is set on the MeshFilter, whereas the
    // skinned renderer below carries sharedMesh itself.
    d.Inherit<Renderer>(&DeclareRenderer);
}

void DeclareSkinnedMeshRenderer(Declaration<SkinnedMeshRenderer>& d) {
    d.Inherit<Renderer>(&DeclareRenderer);
    d.Property("sharedMesh", &SkinnedMeshRenderer::SharedMesh, &SkinnedMeshRenderer::SetSharedMesh);
    // The bones are set apart from the mesh, so two renderers can share one mesh and still follow
    // different skeletons.
    d.Property("bones", &SkinnedMeshRenderer::Bones, &SkinnedMeshRenderer::SetBones);
    d.Property("updateWhenOffscreen", &SkinnedMeshRenderer::UpdateWhenOffscreen,
               &SkinnedMeshRenderer::SetUpdateWhenOffscreen);
}

void DeclareSpriteRenderer(Declaration<SpriteRenderer>& d) {
    d.Inherit<Renderer>(&DeclareRenderer);
    d.Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite);
    d.Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
}

void DeclareTrailRenderer(Declaration<TrailRenderer>& d) {
    d.Inherit<Renderer>(&DeclareRenderer);
    d.Property("time", &TrailRenderer::Time, &TrailRenderer::SetTime);
    d.Property("emitting", &TrailRenderer::Emitting, &TrailRenderer::SetEmitting);
}

/// The combiner's objects and mesh are handed over in code, so it has no fields of its own.
void DeclareMeshCombiner(Declaration<MeshCombiner>& /*d*/) {}

} // namespace

void RegisterRenderTypes() {
    Enums::Register<ShadowCastingMode>("ShadowCastingMode",
                                       {{"Off", ShadowCastingMode::Off},
                                        {"On", ShadowCastingMode::On},
                                        {"TwoSided", ShadowCastingMode::TwoSided},
                                        {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}});
    Types::Register<MeshFilter>("MeshFilter", &DeclareMeshFilter);
    Types::Register<MeshRenderer>("MeshRenderer", &DeclareMeshRenderer);
    Types::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer", &DeclareSkinnedMeshRenderer);
    Types::Register<SpriteRenderer>("SpriteRenderer", &DeclareSpriteRenderer);
    Types::Register<TrailRenderer>("TrailRenderer", &DeclareTrailRenderer);
    // Registered despite its empty declaration, so that data can still name the component.
    Types::Register<MeshCombiner>("MeshCombiner", &DeclareMeshCombiner);
    Types::Register<WorldBendBounds>("WorldBendBounds", [](Declaration<WorldBendBounds>& d) {
        // Here the public member is bound directly with Field, so no setter runs when reach is
        // read.
        d.Field("reach", &WorldBendBounds::reach);
        // An operation exposes a method by name instead of a value, so the declaration can offer
        // Recalculate as something to call.
        d.Operation("Recalculate", &WorldBendBounds::Recalculate);
    });
}

} // namespace engine
