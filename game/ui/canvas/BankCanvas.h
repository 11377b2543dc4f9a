#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The bank's screen. Stand-in until its screen is built: it only switches its object.
class BankCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<BankCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
