/*
 * Fades the parts of a vehicle model that the player has yet to collect, matching renderer groups
 * to parts by index. Awake only reports a group count that differs from the vehicle's parts, while
 * Initialize does the fading when it is called.
 */
#include "game/vehicle/UnlockableVehicleDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

void UnlockableVehicleDisplay::Awake() {
    const ScriptableVehicle* shown = vehicle.Get();
    if (shown != nullptr && static_cast<int>(allRenderers.size()) != shown->MaxLevel()) {
        engine::Log::Error("Renderer part mis-match " + GetGameObject().Name());
    }
}

void UnlockableVehicleDisplay::Initialize() {
    ScriptableVehicle* shown = vehicle.Get();
    GameObjectReferenceManager* references = GameObjectReferenceManager::Instance();
    if (shown == nullptr || references == nullptr || !references->FadeMaterial) {
        return;
    }
    const std::size_t collected = static_cast<std::size_t>(std::max(shown->GetNumUnlocked(), 0));
    // Parts are collected in order, so the count is also the index of the first missing one: with
    // 2 of 5 collected, groups 2, 3 and 4 fade. Groups below it are left untouched, so a later
    // call does not give back materials replaced earlier.
    for (std::size_t i = collected; i < allRenderers.size(); ++i) {
        for (const engine::Ref<engine::Renderer>& entry : allRenderers[i].Renderers) {
            if (engine::Renderer* renderer = entry.Get()) {
                // The list keeps its length, so every material slot of the renderer gets the fade
                // material.
                renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
                    renderer->SharedMaterials().size(), references->FadeMaterial));
            }
        }
    }
}

} // namespace game
