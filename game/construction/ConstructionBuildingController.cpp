/*
 * Keeps the built status and tile of one building and applies its look. The two setters store
 * first and raise their event afterwards, so a listener that reads the building back sees the new
 * value; they also raise it when the value is unchanged. Paint, particles and the broken or
 * upgraded part go through editor-set references, and empty ones are passed over. Update watches
 * the position that Start recorded and refreshes the bent bounds after a move.
 */
#include "game/construction/ConstructionBuildingController.h"

#include "game/construction/ConstructionTileLocation.h"

namespace game {

void ConstructionBuildingController::Declare(engine::Declaration<ConstructionBuildingController>& d) {
    d.Field("allSystems", &ConstructionBuildingController::allSystems);
    d.Field("randomMaterialOptions", &ConstructionBuildingController::randomMaterialOptions);
    d.Field("paintDetails", &ConstructionBuildingController::paintDetails);
    d.Field("brokenBuildingParent", &ConstructionBuildingController::brokenBuildingParent);
    d.Field("buildingUpgradeParent", &ConstructionBuildingController::buildingUpgradeParent);
    d.Operation("SetOnOffMaterialActivationStatus",
                &ConstructionBuildingController::SetOnOffMaterialActivationStatus);
}

void ConstructionBuildingController::SetIsBuilt(bool built) {
    isBuilt = built;
    OnBuiltStatusChanged.Invoke(built);
}

void ConstructionBuildingController::SetCurrentTile(ConstructionTileLocation* tile) {
    currentTile = tile;
    OnTileLocationChanged.Invoke(tile);
}

void ConstructionBuildingController::SetPaintColor(int index) {
    if (randomMaterialOptions.empty() || paintDetails.empty()) {
        return;
    }
    int count = static_cast<int>(randomMaterialOptions.size());
    // Brings negative indices into range too, because % keeps the sign: with three options, 7
    // gives 1, and -1 gives -1, then 2. The check above keeps count from being zero here.
    const std::shared_ptr<engine::Material>& paint = randomMaterialOptions[((index % count) + count) % count];
    for (const RandomColorPaintRenderDetail& detail : paintDetails) {
        if (!detail.Renderer) {
            continue;
        }
        // Slots are changed in this local list, which goes back as a whole; slots outside it are
        // ignored and unnamed ones keep their material.
        std::vector<std::shared_ptr<engine::Material>> materials = detail.Renderer->SharedMaterials();
        for (int slot : detail.PaintIndices) {
            if (slot >= 0 && slot < static_cast<int>(materials.size())) {
                materials[slot] = paint;
            }
        }
        detail.Renderer->SetSharedMaterials(std::move(materials));
    }
}

void ConstructionBuildingController::SetOnOffParticleSystemStatus(bool status) {
    for (const engine::Ref<engine::ParticleSystem>& system : allSystems) {
        if (!system) {
            continue;
        }
        if (status) {
            system->Play(true);
        } else {
            system->Stop(true);
        }
    }
}

void ConstructionBuildingController::SetOnOffMaterialActivationStatus(bool status) {
    if (brokenBuildingParent) {
        // The two parts take opposite values, and a building with just one of them still switches
        // that one.
        brokenBuildingParent->SetActive(!status);
    }
    if (buildingUpgradeParent) {
        buildingUpgradeParent->SetActive(status);
    }
}

void ConstructionBuildingController::Start() {
    bendBounds = GetGameObject().GetComponent<engine::WorldBendBounds>();
    lastWorldPosition = GetGameObject().GetTransform().Position();
}

void ConstructionBuildingController::Update() {
    engine::Vector3 position = GetGameObject().GetTransform().Position();
    if (position == lastWorldPosition) {
        return;
    }
    // A rising or jumping building would otherwise be culled by its old bent bounds.
    lastWorldPosition = position;
    if (bendBounds) {
        bendBounds->Recalculate();
    }
}

} // namespace game
