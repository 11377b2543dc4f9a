/*
 * Lets a tile screen's exit button deselect the tile through ConstructionWorldManager; without a
 * manager the press does nothing.
 */
#include "game/ui/canvas/TileCanvasElement.h"

#include "game/construction/ConstructionWorldManager.h"

namespace game {

void TileCanvasElement::OnExitButtonPressed() {
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance()) {
        manager->DeselectTile(true);
    }
}

} // namespace game
