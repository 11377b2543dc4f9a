#pragma once

#include "game/ui/canvas/PostConstructionCanvas.h"

namespace game {

/// The screen of a selected completed building, with its upgrades, paints and trees. Stand-in until its
/// screen is built: it only switches its object.
class BuildingPostConstructionCanvas : public PostConstructionCanvas {
public:
    static void Declare(engine::Declaration<BuildingPostConstructionCanvas>& d) {
        d.Inherit<PostConstructionCanvas>();
    }
};

} // namespace game
