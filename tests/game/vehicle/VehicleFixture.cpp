/*
 * Builds the small playable world the vehicle tests start from and steers it with one simulated
 * finger. The constructor clears loaded assets and sets the platform and screen before it creates
 * objects, and moves the manager to InGame after a first frame has run. Drag and Release advance
 * the frames themselves, so a test can check the effect on its next line.
 */
#include "tests/game/vehicle/VehicleFixture.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterGameTypes.h"

namespace vehicle_fixtures {

VehicleTest::VehicleTest() {
    game::RegisterGameTypes();
    engine::Assets::UnloadAll();
    engine::PhysicsSettings::Apply();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
    // The centre at -0.5 and a height of 1 put the top face at 0.
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, 3);
    manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* playerTemplate = engine::Assets::Load<engine::Template>("templates/Player");
    engine::GameObject* made = engine::Instantiate(*playerTemplate);
    player = made->GetComponent<game::PlayerController>();
    movement = made->GetComponent<game::PlayerVehicleMovementController>();
    RunFrames(1);
    manager->SetGameState(game::GameManager::GameState::InGame);
}

VehicleTest::~VehicleTest() {
    // The platform is set through a static call and would outlast this object, so it is put back
    // here.
    engine::Application::SetPlatform(engine::RuntimePlatform::Other);
}

engine::GameObject* VehicleTest::Box(const char* name, engine::Vector3 center, engine::Vector3 size,
                                     int layer) {
    engine::GameObject* box = engine::GameObject::Create(name);
    box->SetLayer(layer);
    box->GetTransform().SetPosition(center);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
}

void VehicleTest::Drag(float dx, float dy) {
    // The frame after the press keeps press and move apart: Drag(kRadius, 0) presses at (540,
    // 960), then moves to (675, 960).
    engine::Input::PressTouch(0, kWidth / 2, kHeight / 2);
    RunFrames(1);
    engine::Input::MoveTouch(0, kWidth / 2 + dx, kHeight / 2 + dy);
    RunFrames(1);
}

void VehicleTest::Release() {
    engine::Input::ReleaseTouch(0);
    RunFrames(1);
}

} // namespace vehicle_fixtures
