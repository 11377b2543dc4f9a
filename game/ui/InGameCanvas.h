#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The in-play screen element, switched by its holder.
class InGameCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<InGameCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
