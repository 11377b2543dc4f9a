#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The power plant's upgrade screen. Stand-in until its screen is built: it only switches its object.
class PowerplantUpgradeCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<PowerplantUpgradeCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
