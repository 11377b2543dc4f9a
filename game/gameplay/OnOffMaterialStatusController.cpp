/*
 * Swaps a renderer's materials between its own set and a shared off material. The first switch off
 * saves the set and a later switch on puts it back, so off has to come first.
 */
#include "game/gameplay/OnOffMaterialStatusController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/control/resources/GameObjectReferenceManager.h"

namespace game {

void OnOffMaterialStatusController::SetActiveMaterialStatus(bool status) {
    if (status && !savedMaterials) {
        return;
    }
    IsActive = status;
    if (!rend) {
        rend = GetComponent<engine::Renderer>();
    }
    engine::Renderer* renderer = rend.Get();
    if (renderer == nullptr) {
        return;
    }
    if (status) {
        renderer->SetSharedMaterials(activeMaterials);
        return;
    }
    const GameObjectReferenceManager* references = GameObjectReferenceManager::Instance();
    const std::shared_ptr<engine::Material> off = references != nullptr ? references->OffMaterial : nullptr;
    if (off == nullptr) {
        // Empty slots would draw nothing at all, which reads worse than an unlocked look.
        return;
    }
    // Saved once: a second switch off would otherwise store the off material as the renderer's
    // own.
    if (!savedMaterials) {
        activeMaterials = renderer->SharedMaterials();
        savedMaterials = true;
    }
    // One entry per saved slot, so three materials become three references to the same one.
    renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(activeMaterials.size(), off));
}

} // namespace game
