#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"
#include "game/control/resources/IPooledObject.h"

namespace game {

/// A pooled effect: its particle system starts afresh on every spawn.
class ResourceManagedParticleSystem : public engine::Behaviour, public IPooledObject {
public:
    void Awake() override;
    void OnObjectSpawn() override;

    static void Declare(engine::Declaration<ResourceManagedParticleSystem>&) {}

private:
    engine::Ref<engine::ParticleSystem> ps;
};

} // namespace game
