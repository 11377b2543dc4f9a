/*
 * Places the object in LateUpdate, once ordinary updates have moved what it tracks; the child's
 * full world position is added to the sum, not its offset from the tracked transform.
 */
#include "game/control/resources/TrackGameObject.h"

#include "engine/core/GameObject.h"

namespace game {

void TrackGameObject::LateUpdate() {
    if (engine::Transform* tracked = trackedObject.Get()) {
        engine::Vector3 position = tracked->Position() + offset;
        if (engine::Transform* child = childObject.Get()) {
            position += child->Position();
        }
        GetTransform().SetPosition(position);
    } else if (destroyWithParent) {
        GetGameObject().SetActive(false);
    }
}

} // namespace game
