#include "game/gameplay/ScaleTargetObject.h"

namespace game {

void ScaleTargetObject::Awake() {
    baseScaler = GetTransform().LocalScale();
    if (targetTransform) {
        baseDistance = engine::Vector3::Distance(GetTransform().Position(), targetTransform->Position());
    }
}

void ScaleTargetObject::LateUpdate() {
    // Without a target, or one that started on top of the object, there is nothing to measure against.
    if (!targetTransform || baseDistance <= 0.0f) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 target = targetTransform->Position();
    transform.LookAt(target);
    transform.SetLocalScale(baseScaler *
                            (engine::Vector3::Distance(transform.Position(), target) / baseDistance));
}

} // namespace game
