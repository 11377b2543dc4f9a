#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The large notices of play: full cargo, the bomber's bomb, a building or zone cleared, let's build.
class LargeNotificationCanvas : public UICanvasElement {
public:
    /// Scene data: bools "Active", "Bomb Active", trigger "BuildingCleared"; optional trigger "Animate".
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> getBuildingAnimator;

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }
    /// The full-cargo notice on or off.
    void SetFullStatus(bool status);
    /// The bomb notice on or off.
    void SetBombStatus(bool status);
    /// The building-cleared notice.
    void TriggerBuildingCleared();
    /// The let's-build notice.
    void TriggerLetsBuild();

    static void Declare(engine::Declaration<LargeNotificationCanvas>& d);
};

} // namespace game
