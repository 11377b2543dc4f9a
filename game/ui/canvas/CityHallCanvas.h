#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The city hall's screen. Stand-in until its screen is built: it only switches its object.
class CityHallCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<CityHallCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
