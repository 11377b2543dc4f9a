/*
 * Records the materials of the renderers below it on the first SetLitState call, then writes back
 * either that record or the off material. The record is taken only once, so renderers added later
 * are not switched.
 */
#include "game/construction/ObjectColorOnOff.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/construction/ConstructionWorldManager.h"

namespace game {

void ObjectColorOnOff::SetLitState(bool lit, bool force) {
    // The first call must get through even when it asks for unlit, because litState already starts
    // as false.
    if (hasInitializedLitState && !force && lit == litState) {
        return;
    }
    litState = lit;
    if (!hasInitializedLitState) {
        SetUp();
    }
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    std::shared_ptr<engine::Material> off = world != nullptr ? world->OffMaterial : nullptr;
    for (RendererDetails& details : rends) {
        if (!details.Renderer) {
            continue;
        }
        if (lit) {
            details.Renderer->SetSharedMaterials(details.Materials);
        } else if (off) {
            // One off entry per recorded slot: three materials become three times off.
            details.Renderer->SetSharedMaterials(
                std::vector<std::shared_ptr<engine::Material>>(details.Materials.size(), off));
        }
    }
}

void ObjectColorOnOff::SetUp() {
    hasInitializedLitState = true;
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        const bool ignored = std::any_of(
            renderersToIgnore.begin(), renderersToIgnore.end(),
            [renderer](const engine::Ref<engine::Renderer>& skip) { return skip.Get() == renderer; });
        // The nearest switch upwards must be this one, which leaves a nested switch's renderers to
        // it.
        if (ignored || renderer->GetComponentInParent<ObjectColorOnOff>(true) != this) {
            continue;
        }
        rends.push_back({engine::Ref<engine::Renderer>(renderer), renderer->SharedMaterials()});
    }
}

} // namespace game
