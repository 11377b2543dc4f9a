// One frame of the player driving (steering in a wide circle) among 500 standing structures, each a
// low-detail proxy: a static box with a cube mesh, switched by the activation check every physics step.

#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Application.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterGameTypes.h"
#include "game/control/GameManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace {

// Sets out a grid of simple structures on a flat ground, adds the player from its template and
// times one steering change plus one engine frame per iteration. The game manager is switched to
// InGame after a first frame, and a further 60 frames run before timing starts. The heading
// carries on from iteration to iteration, so the vehicle keeps turning through the grid.
constexpr int kColumns = 25;
constexpr int kRows = 20;
/// Units between structures: room for the vehicle to pass between them.
constexpr float kSpacing = 12.0f;
constexpr float kFrame = 1.0f / 60.0f;
/// Degrees the steering turns per frame: a circle of about 40 units' radius at full speed.
constexpr float kTurnPerFrame = 0.15f;

void Structure(int column, int row) {
    // The integer halves are 12 and 10, so x runs from -144 to 144 and z from -120 to 108, all
    // within the 400-unit ground.
    const engine::Vector3 at((column - kColumns / 2) * kSpacing, 0.0f, (row - kRows / 2) * kSpacing);
    engine::GameObject* building = engine::GameObject::Create("Structure");
    building->GetTransform().SetPosition(at);
    auto* structure = building->AddComponent<game::DestructableStructureController>();
    // The bounds are filled in by hand, since this structure is built in code and has no template.
    // The innermost uses the proxy's own centre and 6-unit size; the other two widen only x and z,
    // so keep them in step with the proxy.
    structure->BuildingBounds = engine::Bounds(at + engine::Vector3(0, 3, 0), {6, 6, 6});
    structure->BuildingBoundsExpanded = engine::Bounds(at + engine::Vector3(0, 3, 0), {14, 6, 14});
    structure->BuildingBoundsExpandedSoftZone = engine::Bounds(at + engine::Vector3(0, 3, 0), {20, 6, 20});
    engine::GameObject* proxy = engine::GameObject::Create("Proxy");
    proxy->GetTransform().SetParent(&building->GetTransform(), false);
    // Raised by half its height, the 6-unit cube stands on the ground.
    proxy->GetTransform().SetLocalPosition({0, 3, 0});
    proxy->GetTransform().SetLocalScale({6, 6, 6});
    proxy->AddComponent<engine::BoxCollider>();
    proxy->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::LoadMesh("builtin/Cube"));
    proxy->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::LoadMaterial("materials/VehicleDark"));
}

void BM_DriveAmongStructures(benchmark::State& state) {
    game::RegisterGameTypes();
    engine::Engine engine;
    engine::PhysicsSettings::Apply();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(3);
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* player = engine::Assets::Load<engine::Template>("templates/Player");
    // Without the template there is no vehicle to steer, so the benchmark reports an error and
    // leaves before its timing loop.
    if (player == nullptr) {
        state.SkipWithError("no player template in the assets");
        return;
    }
    engine::GameObject* made = engine::Instantiate(*player);
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            Structure(column, row);
        }
    }
    engine.Frame(kFrame);
    manager->SetGameState(game::GameManager::GameState::InGame);
    auto* movement = made->GetComponent<game::PlayerVehicleMovementController>();
    float heading = 0.0f;
    // One simulated second passes untimed, which keeps start-up work out of the result.
    for (int i = 0; i < 60; ++i) {
        engine.Frame(kFrame);
    }
    for (auto _ : state) {
        heading += kTurnPerFrame;
        // Heading 0 points along +z and 90 along +x, always with unit length. At 0.15 degrees a
        // frame a full turn takes 2400 frames, or 40 simulated seconds.
        const float radians = heading * 3.14159265f / 180.0f;
        movement->ChangeHeading({std::sin(radians), 0.0f, std::cos(radians)}, 1.0f);
        engine.Frame(kFrame);
    }
    // This is the speed after the last frame; a value near zero would mean that the vehicle was
    // not driving at the end.
    state.counters["speed"] = movement->ActualWorldMovementSpeed;
}
BENCHMARK(BM_DriveAmongStructures)->Unit(benchmark::kMicrosecond);

} // namespace
