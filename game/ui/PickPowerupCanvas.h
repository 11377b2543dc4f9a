#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/UICanvasElement.h"

namespace game {

class DayPowerupButton;

/// The bonus chest's screen: the player picks one day powerup, free on the first levels, otherwise each
/// for a rewarded video (with a way out). The vehicle waits while it is up.
class PickPowerupCanvas : public UICanvasElement {
public:
    /// Levels below this pick for free, with no way out.
    static constexpr int kFreeBelowLevel = 2;

    /// Raised when the choice is made or the screen is left.
    engine::Event<> OnClaimed;
    /// Editor-set: the day powerups to pick from.
    std::vector<engine::Ref<DayPowerupButton>> allDayPowerupButtons;
    /// Editor-set: the screen's animator (bool "Active") and its exit button.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> exitButtonObject;

    /// True until the choice is made: the chest leaves the screen up.
    bool IsLocked() const { return isLocked; }

    void Activate() override;
    void Deactivate() override;
    /// A choice was made, or the screen left: every button stops, the screen closes, OnClaimed.
    void DeactivateAll();
    /// The exit button.
    void OnExitButtonPressed();
    /// End of the exit animation: the screen's object off.
    void OnExitAnimationCompleted();

    void Start() override;

    static void Declare(engine::Declaration<PickPowerupCanvas>& d);

private:
    bool isLocked = false;
    bool isFree = false;
    bool claimed = false;
};

} // namespace game
