#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"
#include "game/control/resources/IPooledObject.h"

namespace game {

/// The pooled burst of a landing chunk: plays its dust and debris and goes back to its pool 2 s later.
class DustandDebrisController : public engine::Behaviour, public IPooledObject {
public:
    /// Seconds a burst stays out of its pool.
    static constexpr float kAliveSeconds = 2.0f;

    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> debris;
    /// Scaled seconds left before the burst deactivates itself.
    float aliveTimer = 0.0f;

    void OnObjectSpawn() override;
    void Update() override;

    static void Declare(engine::Declaration<DustandDebrisController>& d) {
        d.Field("dust", &DustandDebrisController::dust);
        d.Field("debris", &DustandDebrisController::debris);
    }
};

} // namespace game
