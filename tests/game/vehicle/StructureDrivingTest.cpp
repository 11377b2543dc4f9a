/*
 * Drives the fixture's vehicle into a real house template to check that the power upgrade decides
 * whether the house can break. The house is one level above the player, so its cubes start locked;
 * a free power level unlocks them, and two seconds of driving must then cost it colliders and
 * chunks. The process state is reset and the mesh container made before the house is instantiated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/gameplay/StructurePlayer.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using game::DestructableStructureController;

/// Where the house stands: a few metres ahead of the vehicle, which faces +z.
constexpr float kHouseDistance = 6.0f;
/// Frames of driving into the house (two seconds at 60 frames a second).
constexpr int kDriveFrames = 120;

// A piece whose object has already been destroyed counts as released, so the total does not drop
// when fallen chunks are removed.
int ReleasedChunks(const DestructableStructureController& house) {
    return static_cast<int>(std::count_if(house.fallingPieces.begin(), house.fallingPieces.end(),
                                          [](const engine::Ref<game::FallingBuildingPiece>& piece) {
                                              return piece.Get() == nullptr || piece->HasDisconnected;
                                          }));
}

TEST_F(VehicleTest, TheRealPlayerBreaksAStructureOnceItsPowerUpgradeReachesTheStructure) {
    game::StructureColliderCube::ResetProcessState();
    engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
    ASSERT_EQ(game::StructurePlayer::Current(), player);
    auto* upgrades = player->GetGameObject().GetComponent<game::PlayerUpgradeController>();
    ASSERT_NE(upgrades, nullptr);
    ASSERT_NE(upgrades->PowerUpgrade.Get(), nullptr);
    game::ScriptableUpgrade& power = *upgrades->PowerUpgrade;
    // The level belongs to the upgrade, not to this player, so it is cleared here and again at the
    // end to keep tests independent.
    power.ClearLevel();

    auto* original = engine::Assets::Load<engine::Template>("templates/Structure_House");
    ASSERT_NE(original, nullptr);
    engine::GameObject* made =
        engine::Instantiate(*original, engine::Vector3(0, 0, kHouseDistance), engine::Quaternion::Identity());
    auto* house = made->GetComponent<DestructableStructureController>();
    // Set before the house is enabled, so its cubes are compared with power level 0 and found too
    // strong.
    house->StructureLevel = 1;
    RunFrames(2);
    house->SetEnabledStatus(true, false, 0);
    // The baseline for the check after the drive.
    const int cubes = house->CurrentColliders();
    ASSERT_GT(cubes, 0);
    // Destroyed cubes are passed over; a single living cube that is not of a higher level makes
    // this false.
    auto locked = [&] {
        return std::all_of(house->allColliderCubes.begin(), house->allColliderCubes.end(),
                           [](const engine::Ref<game::StructureColliderCube>& cube) {
                               return cube.Get() == nullptr || cube->IsHigherLevel;
                           });
    };
    EXPECT_TRUE(locked());

    // Bought up to the house's level, its cubes give way to the same push.
    ASSERT_TRUE(power.TryIncrementUpgradeLevel(false));
    EXPECT_EQ(player->PowerLevel(), 1);
    EXPECT_FALSE(locked());

    // The drag stays held while the frames run; the house is only 6 metres ahead.
    Drag(0, kRadius);
    RunFrames(kDriveFrames);
    Release();
    EXPECT_LT(house->CurrentColliders(), cubes);
    EXPECT_GT(ReleasedChunks(*house), 0);
    power.ClearLevel();
}

} // namespace
} // namespace vehicle_fixtures
