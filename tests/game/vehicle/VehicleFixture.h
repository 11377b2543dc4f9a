#pragma once

#include "engine/core/GameObject.h"
#include "game/control/GameManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "tests/support/EngineTest.h"

namespace vehicle_fixtures {

/// A flat level (ground 100 by 100 on the ground layer, its top at height 0) in play, with the player
/// template placed at the origin facing +z, on a phone screen of 1080 by 1920.
class VehicleTest : public testing_support::EngineTest {
protected:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;
    /// The joystick radius: an eighth of the screen width.
    static constexpr float kRadius = kWidth * 0.125f;

    VehicleTest();
    ~VehicleTest() override;

    /// A static box on a layer (the ground layer is 3, the wall layer "WorldWall" 10).
    engine::GameObject* Box(const char* name, engine::Vector3 center, engine::Vector3 size, int layer);
    /// Presses the first finger at the screen's centre and drags it by a screen offset, one frame each.
    void Drag(float dx, float dy);
    /// Lifts the finger (one frame).
    void Release();

    game::GameManager* manager = nullptr;
    game::PlayerController* player = nullptr;
    game::PlayerVehicleMovementController* movement = nullptr;
};

} // namespace vehicle_fixtures
