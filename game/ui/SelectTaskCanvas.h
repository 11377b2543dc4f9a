#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/control/ConfigurableTask.h"
#include "game/ui/SelectableTask.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The choice of the level's bonus task when play begins: a free one, and a premium one for a video.
class SelectTaskCanvas : public UICanvasElement {
public:
    /// Scene data: the screen never opens.
    bool NoTask = false;
    /// Scene data: bool "Active", whose closing clip ends in OnExitAnimationCompleted.
    engine::Ref<engine::Animator> anim;
    /// Scene data: the two rows.
    engine::Ref<SelectableTask> freeTask;
    engine::Ref<SelectableTask> premiumTask;
    /// The tasks on offer.
    engine::Ref<ConfigurableTask> FreeTask;
    engine::Ref<ConfigurableTask> PremiumTask;

    /// Offers the two tasks.
    void Initialize(ConfigurableTask& free, ConfigurableTask& premium);
    /// Opens the screen and freezes the vehicle (unless NoTask).
    void Activate() override;
    /// Starts the closing animation, frees the vehicle and puts the play camera back.
    void Deactivate() override;
    /// The closing animation has ended.
    void OnExitAnimationCompleted() { SwitchOff(); }

    void Start() override;

    static void Declare(engine::Declaration<SelectTaskCanvas>& d);

private:
    void Chosen();
};

} // namespace game
