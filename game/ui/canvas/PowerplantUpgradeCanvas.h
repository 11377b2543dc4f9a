#pragma once

#include "game/ui/canvas/TileCanvasElement.h"

namespace game {

/// The power plant's screen; its upgrade buttons come from the editor.
class PowerplantUpgradeCanvas : public TileCanvasElement {
public:
    static void Declare(engine::Declaration<PowerplantUpgradeCanvas>& d) { d.Inherit<TileCanvasElement>(); }
};

} // namespace game
