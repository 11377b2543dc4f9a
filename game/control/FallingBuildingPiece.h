#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A chunk released by a broken hit cube. Stand-in until structures are built: its cash value.
class FallingBuildingPiece : public engine::Behaviour {
public:
    /// Cash value of the chunk.
    float Value = 0.0f;

    static void Declare(engine::Declaration<FallingBuildingPiece>& d) {
        d.Field("Value", &FallingBuildingPiece::Value);
    }
};

} // namespace game
