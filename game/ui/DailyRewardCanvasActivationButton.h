#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"

namespace game {

class ObjectiveManager;

/// The in-play button of the daily rewards: shows that today's reward is ready or counts down to it,
/// and opens the daily screen. Without a ready reward it goes away at the level's first progress.
class DailyRewardCanvasActivationButton : public engine::Behaviour {
public:
    /// Scene data: the countdown label.
    engine::Ref<engine::Text> timerText;
    /// Scene data: bools "Ready" and "Completed".
    engine::Ref<engine::Animator> anim;

    /// Whether a reward is ready.
    bool HasElapsed() const { return hasElapsed; }
    /// Opens the daily screen.
    void OnButtonPressed();
    /// Reads the chain's state.
    void RefreshState();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<DailyRewardCanvasActivationButton>& d);

private:
    void LevelProgressed();
    void DropProgress();

    bool hasElapsed = false;
    std::string displayString;
    bool hasStarted = false;
    engine::Ref<ObjectiveManager> objectives;
    engine::EventHandle progressHandle = 0;
};

} // namespace game
