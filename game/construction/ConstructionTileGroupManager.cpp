#include "game/construction/ConstructionTileGroupManager.h"

#include "engine/core/ProcessStateRegistry.h"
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
    const bool cleaning = state == TileGroupState::PurchasedCleanUp;
    if (cleaning && CurrentCleanUpTile() != this) {
        currentCleanUpTile = this;
        OnCurrentCleanUpTileChanged.Invoke(this);
    } else if (!cleaning && CurrentCleanUpTile() == this) {
        currentCleanUpTile = nullptr;
        OnCurrentCleanUpTileChanged.Invoke(nullptr);
    }
    OnStateChanged.Invoke(state, this);
}

void ConstructionTileGroupManager::ResetProcessState() {
    currentCleanUpTile = nullptr;
    OnCurrentCleanUpTileChanged.Clear();
}

namespace {
const bool registered = engine::ProcessStateRegistry::Register(
    "ConstructionTileGroupManager", &ConstructionTileGroupManager::ResetProcessState);
} // namespace

void ConstructionTileGroupManager::Declare(engine::Declaration<ConstructionTileGroupManager>& d) {
    d.Field("AllTiles", &ConstructionTileGroupManager::AllTiles);
    d.Field("CurrentState", &ConstructionTileGroupManager::currentState);
}

} // namespace game
