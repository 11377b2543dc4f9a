#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine {

class ParticleSystem;

/// Simulates the playing particle systems on scaled time, after the frame's LateUpdate callbacks.
class ParticleService : public EngineService {
public:
    explicit ParticleService(Engine& engine);
    ~ParticleService() override;

    /// Starts simulating a system.
    void Add(ParticleSystem* system);
    /// Stops simulating a system.
    void Remove(ParticleSystem* system);

private:
    void Update();

    Engine& engine_;
    HookHandle hook_ = 0;
    std::vector<ParticleSystem*> systems_;
    bool updating_ = false;
};

} // namespace engine
