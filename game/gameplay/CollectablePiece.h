#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The base of everything the player carries. Stand-in until collectable pieces are built: its cash
/// value.
class CollectablePiece : public engine::Behaviour {
public:
    float Value = 0.0f;

    static void Declare(engine::Declaration<CollectablePiece>& d) {
        d.Field("Value", &CollectablePiece::Value);
    }
};

} // namespace game
