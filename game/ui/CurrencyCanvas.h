#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The currency bar; never opened through the registry. Stand-in until its screen is built: it only switches
/// its object.
class CurrencyCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<CurrencyCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
