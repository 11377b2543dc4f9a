#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The day-task panel. Stand-in until its screen is built: it only switches its object.
class WorldTaskCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<WorldTaskCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
