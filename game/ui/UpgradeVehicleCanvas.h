#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The garage screen. Stand-in until its screen is built: it only switches its object.
class UpgradeVehicleCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<UpgradeVehicleCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
