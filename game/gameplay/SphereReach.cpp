/*
 * Reduces a sphere collider under uneven scale to one radius: radius 0.5 under scale (1, 3, 2)
 * reaches 1.5.
 */
#include "game/gameplay/SphereReach.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

float SphereReach(const engine::GameObject& object) {
    const auto* sphere = object.GetComponent<engine::SphereCollider>();
    if (sphere == nullptr) {
        return 0.0f;
    }
    const engine::Vector3 scale = object.GetTransform().LossyScale();
    return sphere->Radius() * std::max({scale.x, scale.y, scale.z});
}

} // namespace game
