#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The screen shown before the first touch of a level. Stand-in until its screen is built: it only switches
/// its object.
class PreGameCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<PreGameCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
