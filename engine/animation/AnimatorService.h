#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine {

class Animator;

/// Advances the enabled animators after the frame's Update callbacks and the tweens.
class AnimatorService : public EngineService {
public:
    /// Frame-hook order among the AfterUpdate hooks.
    static constexpr int kHookOrder = 200;

    explicit AnimatorService(Engine& engine);
    ~AnimatorService() override;

    /// Starts advancing an animator each frame.
    void Add(Animator* animator);
    /// Stops advancing an animator.
    void Remove(Animator* animator);

private:
    void Update();

    Engine& engine_;
    HookHandle hook_ = 0;
    std::vector<Animator*> animators_;
    bool updating_ = false;
};

} // namespace engine
