#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Shows its object only in the matching mode: in the construction mode when isConstruction is set,
/// else in the demolition mode.
class GameplayObjectParent : public engine::Behaviour {
public:
    /// Editor-set: the object belongs to the construction mode.
    bool isConstruction = true;

    /// The object is active exactly when isConstruction equals the status.
    void SetActiveStatus(bool status);

    void Start() override;

    static void Declare(engine::Declaration<GameplayObjectParent>& d) {
        d.Field("isConstruction", &GameplayObjectParent::isConstruction);
    }
};

} // namespace game
