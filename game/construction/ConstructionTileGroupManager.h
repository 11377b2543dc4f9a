#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ConstructionTileLocation;

/// A zone of tiles in the construction scene. Stand-in until the zones are built: its tiles, its state
/// and the state's change event, which the world manager follows.
class ConstructionTileGroupManager : public engine::Behaviour {
public:
    /// The zone's life: locked, bought and being cleaned, clean and buildable.
    enum class TileGroupState {
        Locked = 0,
        PurchasedCleanUp = 1,
        CleanedConstruction = 2,
        Selected = 98,
        Uninitialized = 99,
    };

    /// The new state, and the zone.
    engine::Event<TileGroupState, ConstructionTileGroupManager*> OnStateChanged;
    /// Raised with a zone entering its clean-up state, and with none when the zone being cleaned leaves it.
    static inline engine::Event<ConstructionTileGroupManager*> OnCurrentCleanUpTileChanged;
    /// Editor-set: the zone's tiles in order.
    std::vector<engine::Ref<ConstructionTileLocation>> AllTiles;

    /// The zone's state.
    TileGroupState CurrentState() const { return currentState; }
    /// Sets the state and raises OnStateChanged.
    void SetCurrentState(TileGroupState state);
    /// The zone now being cleaned of trash, or none.
    static ConstructionTileGroupManager* CurrentCleanUpTile() { return currentCleanUpTile.Get(); }
    /// Forgets the zone being cleaned and the followers of its change (between tests).
    static void ResetProcessState();

    /// Tells every tile it belongs to this zone.
    void Awake() override;

    static void Declare(engine::Declaration<ConstructionTileGroupManager>& d);

private:
    static inline engine::Ref<ConstructionTileGroupManager> currentCleanUpTile;

    TileGroupState currentState = TileGroupState::Uninitialized;
};

} // namespace game
