#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The start screen of a selected empty gold tile. Stand-in until its screen is built: it only switches its
/// object.
class GoldprintActivationCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<GoldprintActivationCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
