/*
 * Activates the object before starting its state from time zero, and deactivates it on completion
 * so that the pool finds it free again.
 */
#include "game/control/resources/ResourceManagedAnimatedObject.h"

#include "engine/core/GameObject.h"

namespace game {

void ResourceManagedAnimatedObject::OnObjectSpawn() {
    GetGameObject().SetActive(true);
    if (engine::Animator* animator = anim.Get()) {
        animator->Play(BaseAnimationStateName, 0, 0.0f);
    }
}

void ResourceManagedAnimatedObject::OnAnimationCompleted() {
    GetGameObject().SetActive(false);
}

} // namespace game
