#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CollectablePiece.h"

namespace game {

/// A pile of carried pieces on a vehicle model. Stand-in until rubble piles are built: a capacity and
/// the pieces held, stacked straight up under a holder object.
class RubblePile : public engine::Behaviour {
public:
    /// Pieces the pile holds before it refuses more.
    int capacity = 10;
    /// Where the holder of the pieces is made.
    engine::Ref<engine::Transform> collectionBaseTransform;

    /// Takes a piece unless full (or forced); false when refused.
    bool CollectPiece(CollectablePiece* piece, bool forceCollect, bool collectNeatly);
    /// The pieces held, bottom first.
    const std::vector<engine::Ref<CollectablePiece>>& AllPieces() const { return allPieces; }
    /// True while the pile has room.
    bool HasRoom() const { return static_cast<int>(allPieces.size()) < capacity; }

    static void Declare(engine::Declaration<RubblePile>& d) {
        d.Field("capacity", &RubblePile::capacity);
        d.Field("collectionBaseTransform", &RubblePile::collectionBaseTransform);
    }

private:
    std::vector<engine::Ref<CollectablePiece>> allPieces;
    engine::Ref<engine::Transform> holder;
};

} // namespace game
