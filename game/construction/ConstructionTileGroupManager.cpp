#include "game/construction/ConstructionTileGroupManager.h"

#include "game/construction/ConstructionTileLocation.h"

namespace game {

void ConstructionTileGroupManager::Awake() {
    for (const engine::Ref<ConstructionTileLocation>& tile : AllTiles) {
        if (tile) {
            tile->ThisGroupManager = this;
        }
    }
}

void ConstructionTileGroupManager::SetCurrentState(TileGroupState state) {
    currentState = state;
    OnStateChanged.Invoke(state, this);
}

void ConstructionTileGroupManager::Declare(engine::Declaration<ConstructionTileGroupManager>& d) {
    d.Field("AllTiles", &ConstructionTileGroupManager::AllTiles);
    d.Field("CurrentState", &ConstructionTileGroupManager::currentState);
}

} // namespace game
