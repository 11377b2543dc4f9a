#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Switches an object off when the particle system on its own object stops (a pooled effect's return).
class ParticleSystemStopActionCallback : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> deactivateGameObject;

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<ParticleSystemStopActionCallback>& d) {
        d.Field("deactivateGameObject", &ParticleSystemStopActionCallback::deactivateGameObject);
    }

private:
    engine::Ref<engine::ParticleSystem> system;
    engine::EventHandle stopped = 0;
};

} // namespace game
