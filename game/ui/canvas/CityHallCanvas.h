#pragma once

#include "game/ui/canvas/TileCanvasElement.h"

namespace game {

/// The city hall's screen; its content comes from the editor.
class CityHallCanvas : public TileCanvasElement {
public:
    static void Declare(engine::Declaration<CityHallCanvas>& d) { d.Inherit<TileCanvasElement>(); }
};

} // namespace game
