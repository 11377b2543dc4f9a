/*
 * Clears and replays the object's particle system on each spawn, looking it up again while the
 * reference is empty, so that a spawn does not depend on Awake having run.
 */
#include "game/control/resources/ResourceManagedParticleSystem.h"

#include "engine/core/GameObject.h"

namespace game {

void ResourceManagedParticleSystem::Awake() {
    ps = GetGameObject().GetComponent<engine::ParticleSystem>();
}

void ResourceManagedParticleSystem::OnObjectSpawn() {
    if (ps.Get() == nullptr) {
        ps = GetGameObject().GetComponent<engine::ParticleSystem>();
    }
    if (engine::ParticleSystem* system = ps.Get()) {
        system->Clear(true);
        system->Play(true);
    }
}

} // namespace game
