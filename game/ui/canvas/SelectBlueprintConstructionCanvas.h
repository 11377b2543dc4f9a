#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The blueprint choice of a selected empty tile. Stand-in until its screen is built: it only switches its
/// object.
class SelectBlueprintConstructionCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<SelectBlueprintConstructionCanvas>& d) {
        d.Inherit<UICanvasElement>();
    }
};

} // namespace game
