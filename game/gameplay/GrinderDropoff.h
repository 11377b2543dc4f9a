#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CollectablePiece.h"

namespace game {

/// A grinder that turns dumped pieces into cash. Stand-in until grinders are built: the pieces handed
/// to it.
class GrinderDropoff : public engine::Behaviour {
public:
    /// Takes a piece into the grinder's pile.
    void AddItemsToPile(CollectablePiece* piece);
    /// The pieces handed over, in order.
    const std::vector<engine::Ref<CollectablePiece>>& Received() const { return received; }

    static void Declare(engine::Declaration<GrinderDropoff>&) {}

private:
    std::vector<engine::Ref<CollectablePiece>> received;
};

} // namespace game
