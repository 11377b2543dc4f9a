#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The progress screen of a selected tile under construction. Stand-in until its screen is built: it only
/// switches its object.
class ConstructionActiveCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<ConstructionActiveCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
