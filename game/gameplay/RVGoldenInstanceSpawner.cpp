/*
 * Fills one slot with a copy of its template painted entirely in the gold material, and turns the
 * fall of that copy into the slot's own claim. A loaded claim has to reach OnLoadRemoveItem before
 * TrySpawnStructure runs, because the destroyed flag it sets is what stops the spawn. The copy
 * stays tied to the slot through weakly checked references, and its destruction event leads to
 * BuildingDestroyed, which claims the slot for the save.
 */
#include "game/gameplay/RVGoldenInstanceSpawner.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"

namespace game {

void RVGoldenInstanceSpawner::Declare(engine::Declaration<RVGoldenInstanceSpawner>& d) {
    d.Field("spawnObject", &RVGoldenInstanceSpawner::spawnObject);
    d.Field("ForceInstantSave", &RVGoldenInstanceSpawner::forceInstantSave);
}

// The out pointer is cleared first, so a caller never reads a stale structure after an early
// false.
bool RVGoldenInstanceSpawner::TrySpawnStructure(DestructableStructureController*& structure) {
    structure = nullptr;
    if (destroyed) {
        return false;
    }
    if (!spawnObject) {
        engine::Log::Error("Golden structure slot '" + Name() + "' has no structure to spawn");
        return false;
    }
    engine::GameObject* copy = engine::Instantiate(*spawnObject, GetTransform().Position(),
                                                   GetTransform().Rotation(), GetTransform().Parent());
    spawnedObject = copy;
    // The copy's cubes carry the template's save links: claimed, they would land in the level's main save
    // under the template's numbers and remove that save's items of the same numbers at the next visit.
    // The slot's own claim covers the whole copy.
    for (SaveableWorldGameplayItem* link : copy->GetComponentsInChildren<SaveableWorldGameplayItem>(true)) {
        engine::Object::DestroyImmediate(link);
    }
    GameObjectReferenceManager* references = GameObjectReferenceManager::Instance();
    if (references != nullptr && references->GoldMaterial) {
        for (engine::MeshRenderer* renderer : copy->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // The new list is as long as the old one, so a mesh with three material slots gets
            // gold in all three.
            renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
                renderer->SharedMaterials().size(), references->GoldMaterial));
        }
    }
    structure = copy->GetComponentInChildren<DestructableStructureController>(true);
    if (structure == nullptr) {
        engine::Log::Error("Golden structure slot '" + Name() + "': its template has no structure");
        return false;
    }
    spawnedStructure = structure;
    destroyedHandle = structure->OnBuildingDestroyed.Add(
        this, [this](DestructableStructureController*) { BuildingDestroyed(); });
    return true;
}

// OnClaimed goes out before the flag is set, so its listeners still see Destroyed() as false.
void RVGoldenInstanceSpawner::BuildingDestroyed() {
    OnClaimed.Invoke(this);
    destroyed = true;
}

// Raises no claim, since the claim is already in the save. A copy that was spawned earlier is
// taken out of the level too.
void RVGoldenInstanceSpawner::OnLoadRemoveItem() {
    destroyed = true;
    if (engine::GameObject* copy = spawnedObject.Get()) {
        engine::Object::Destroy(copy);
    }
}

// The subscribed lambda captures this slot, so it must be taken off a structure that outlives it.
void RVGoldenInstanceSpawner::OnDestroy() {
    if (DestructableStructureController* structure = spawnedStructure.Get()) {
        structure->OnBuildingDestroyed.Remove(destroyedHandle);
    }
}

} // namespace game
