/*
 * Fetches the chunk's mesh from its container once and gives it to the mesh filter, and the
 * matching hull to the mesh collider if the chunk has one.
 */
#include "game/gameplay/CompressableMeshItem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ConvexHull.h"
#include "engine/render/MeshFilter.h"
#include "game/gameplay/ScriptableMeshFragmentContainer.h"

namespace game {

void CompressableMeshItem::Initialize() {
    if (initialized_) {
        return;
    }
    // Set before the checks, so a chunk that lacks a container or filter now is not tried again by
    // a later call.
    initialized_ = true;
    auto* filter = GetComponent<engine::MeshFilter>();
    if (MeshFragment.Get() == nullptr || filter == nullptr) {
        return;
    }
    auto* collider = GetComponent<engine::MeshCollider>();
    std::shared_ptr<const engine::ConvexHull> hull;
    std::shared_ptr<engine::Mesh> mesh = MeshFragment->GetMesh(MeshIndex, collider != nullptr, hull);
    if (mesh == nullptr) {
        return;
    }
    filter->SetSharedMesh(mesh);
    if (collider != nullptr && hull != nullptr) {
        collider->SetSharedMesh(std::move(hull));
    }
}

} // namespace game
