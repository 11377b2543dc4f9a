#pragma once

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/frame/FrameStepper.h"

namespace engine {

/// Advances the enabled animators on scaled time after the frame's Update callbacks and the tweens.
class AnimatorService : public EngineService {
public:
    /// Frame-hook order among the AfterUpdate hooks.
    static constexpr int kHookOrder = 200;

    explicit AnimatorService(Engine& engine);

    /// The animators advanced each frame.
    FrameStepper& Animators() { return animators_; }

private:
    FrameStepper animators_;
};

} // namespace engine
