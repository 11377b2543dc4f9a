#include "tests/game/construction/CityVehicle.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/PlayerController.h"

namespace construction_test {

namespace {

/// The player template's speed for full input.
constexpr float kMovementSpeed = 6.0f;

} // namespace

CityVehicle CityVehicle::Create() {
    CityVehicle made;
    made.object = engine::GameObject::Create("Player");
    // The root reads its siblings when it wakes, so they come first.
    made.movement = made.object->AddComponent<game::PlayerVehicleMovementController>();
    made.movement->MovementSpeed = kMovementSpeed;
    made.tutorial = made.object->AddComponent<game::PlayerTutorialController>();
    made.object->AddComponent<game::PlayerController>();
    return made;
}

} // namespace construction_test
