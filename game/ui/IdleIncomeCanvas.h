#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The idle-income screen. Stand-in until its screen is built: it only switches its object.
class IdleIncomeCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    /// Shows the waiting idle income once per process; the stand-in only counts the calls (no timers yet).
    void CheckActivate() { ++checks; }
    /// Calls so far.
    int checks = 0;

    static void Declare(engine::Declaration<IdleIncomeCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
