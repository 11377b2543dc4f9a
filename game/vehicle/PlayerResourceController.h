#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/RubblePile.h"

namespace game {

/// The player's cargo: the piles that carry pieces. Stand-in until the cargo is built: the pile list,
/// handing a piece to the first pile with room, and taking piles out with their pieces.
class PlayerResourceController : public engine::Behaviour {
public:
    /// Adds a pile (a model's, on every swap).
    void AddPile(RubblePile* pile);
    /// Removes the piles and answers every piece they held, in pile order then piece order.
    std::vector<CollectablePiece*> ClearPiles(const std::vector<engine::Ref<RubblePile>>& pilesToRemove);
    /// Hands a piece to the first active pile with room (any active pile when forced).
    void CollectPiece(CollectablePiece* piece, bool forceCollect, bool isNeatCollection);
    /// True when some active pile has room.
    bool CanCollectAnotherPiece() const;
    /// Number of piles.
    int PileCount() const { return static_cast<int>(piles.size()); }

    static void Declare(engine::Declaration<PlayerResourceController>&) {}

private:
    std::vector<engine::Ref<RubblePile>> piles;
};

} // namespace game
