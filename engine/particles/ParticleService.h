#pragma once

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/frame/FrameStepper.h"

namespace engine {

/// Simulates the playing particle systems on scaled time, after the frame's LateUpdate callbacks.
class ParticleService : public EngineService {
public:
    explicit ParticleService(Engine& engine);

    /// The systems simulated each frame.
    FrameStepper& Systems() { return systems_; }

private:
    FrameStepper systems_;
};

} // namespace engine
