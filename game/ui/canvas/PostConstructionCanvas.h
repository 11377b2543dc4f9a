#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The older screen of a completed tile; closed, never opened. Stand-in until its screen is built: it only
/// switches its object.
class PostConstructionCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<PostConstructionCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
