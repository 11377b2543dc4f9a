#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Runs the engine's tweens after the frame's Update callbacks, in the order they were made.
class TweenManager : public EngineService {
public:
    /// Frame-hook order among the AfterUpdate hooks (after routines at 0).
    static constexpr int kHookOrder = 100;

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    /// The current engine's manager, or null (logged) without an engine.
    static TweenManager* Current();

    /// Starts playing a tween made by one of the tween functions.
    Tween Play(std::shared_ptr<TweenCore> core);
    /// Advances every playing tween by the frame's scaled or real time.
    void Update();
    /// Kills every tween, optionally completing each first; answers how many there were.
    int KillAll(bool complete = false);
    /// Playing top-level tweens and sequences.
    int ActiveCount() const;
    /// Reserves room for this many tweens so that busy frames do not grow the list.
    void SetCapacity(int tweens, int sequences);

private:
    Engine& engine_;
    HookHandle hook_ = 0;
    std::vector<std::shared_ptr<TweenCore>> playing_;
};

} // namespace engine
