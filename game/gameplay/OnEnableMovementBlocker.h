#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Freezes the player's vehicle while its object is switched on.
class OnEnableMovementBlocker : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<OnEnableMovementBlocker>&) {}
};

} // namespace game
