#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The queue of unlock pictures shown during play. Stand-in until its screen is built: it only switches its
/// object.
class UnlockBuildingCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<UnlockBuildingCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
