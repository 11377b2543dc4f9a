#pragma once

#include "game/control/PlayerTutorialController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace engine {
class GameObject;
} // namespace engine

namespace construction_test {

/// The player as the construction mode reaches it: a root with the movement controller (the freeze
/// stack) and the tutorial controller (the guidance arrow's queue) under its PlayerController.
struct CityVehicle {
    /// Makes the player object; it drives at the template's speed when steered.
    static CityVehicle Create();

    engine::GameObject* object = nullptr;
    game::PlayerVehicleMovementController* movement = nullptr;
    game::PlayerTutorialController* tutorial = nullptr;
};

} // namespace construction_test
