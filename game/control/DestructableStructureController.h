#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A destructible structure. Stand-in until structures are built: whether it has collapsed.
class DestructableStructureController : public engine::Behaviour {
public:
    /// True once the structure has lost its last hit cube.
    bool IsBuildingDestroyed = false;

    static void Declare(engine::Declaration<DestructableStructureController>&) {}
};

} // namespace game
