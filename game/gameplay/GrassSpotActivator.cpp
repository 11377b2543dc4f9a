/*
 * Works on the children of one object, either leaving a single random child active or giving all
 * mesh renderers below it the same material.
 */
#include "game/gameplay/GrassSpotActivator.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void GrassSpotActivator::ActivateRandom() {
    engine::Transform& transform = GetTransform();
    const int count = transform.ChildCount();
    if (count == 0) {
        return;
    }
    const int chosen = engine::Random::Range(0, count);
    // Visits every child, so the one left on by an earlier call is switched off unless it is
    // picked again.
    for (int i = 0; i < count; ++i) {
        transform.GetChild(i)->GetGameObject().SetActive(i == chosen);
    }
}

void GrassSpotActivator::SetMaterials(const std::shared_ptr<engine::Material>& material) {
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderer->SetSharedMaterial(material);
    }
}

} // namespace game
