/*
 * Listens to the stop event of the particle system on its own object while enabled, and
 * deactivates the referenced object, if it still resolves, when that event fires; the stored
 * handle lets OnDisable undo the subscription.
 */
#include "game/control/resources/ParticleSystemStopActionCallback.h"

#include "engine/core/GameObject.h"

namespace game {

void ParticleSystemStopActionCallback::OnEnable() {
    system = GetGameObject().GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* particles = system.Get()) {
        stopped = particles->OnStopped.Add(this, [this] {
            if (engine::GameObject* target = deactivateGameObject.Get()) {
                target->SetActive(false);
            }
        });
    }
}

void ParticleSystemStopActionCallback::OnDisable() {
    if (engine::ParticleSystem* particles = system.Get()) {
        particles->OnStopped.Remove(stopped);
    }
    stopped = 0;
}

} // namespace game
