/*
 * Checks how the excavator's arm picks house cubes by level, sweeps onto them and switches its
 * bucket collider during the sweep. The fixture puts a house within reach, gives the player one
 * power level and spawns the excavator, whose controller the tests then read frame by frame.
 * CurrentEvaluation is the progress of the sweep, 0 at rest, and Candidates holds the cubes that
 * may be dug. Losing the candidates or leaving play must bring the arm to rest and turn the bucket
 * off.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/vehicle/ExcavatorVehicleController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using game::ExcavatorVehicleController;

/// A house beside the vehicle, its nearest cubes inside the digger's reach.
const engine::Vector3 kHouse{6, 0, 0};

class ExcavatorTest : public VehicleTest {
protected:
    ExcavatorTest() {
        game::StructureColliderCube::ResetProcessState();
        engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
        // The upgrade is cleared before it is raised, so the player starts one step up whatever
        // level it held before. The destructor clears it again to keep that step from reaching
        // later tests.
        power = player->GetGameObject().GetComponent<game::PlayerUpgradeController>()->PowerUpgrade.Get();
        power->ClearLevel();
        power->TryIncrementUpgradeLevel(false);
        house = engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/Structure_House"),
                                    kHouse, engine::Quaternion::Identity())
                    ->GetComponent<game::DestructableStructureController>();
        player->SpawnSetVehicle(engine::Assets::Load<engine::Template>("templates/vehicles/Excavator"));
        // The controller sits on the spawned vehicle model, so it can be looked up only after
        // SpawnSetVehicle.
        digger = player->GetVechicleGraphicsController()
                     ->GetGameObject()
                     .GetComponentInChildren<ExcavatorVehicleController>();
    }
    ~ExcavatorTest() override { power->ClearLevel(); }

    bool BucketOn() const { return digger->excavatorBucketCollider->Enabled(); }

    game::ScriptableUpgrade* power = nullptr;
    game::DestructableStructureController* house = nullptr;
    ExcavatorVehicleController* digger = nullptr;
};

TEST_F(ExcavatorTest, TheArmSweepsOntoTheNearestLowerCube_TheBucketWorksFromAFifthOfTheSweepWithOneEffect) {
    RunFrames(3);
    const int cubes = house->CurrentColliders();
    ASSERT_NE(digger, nullptr);
    int effects = 0;
    int sweeps = 0;
    bool wasPlaying = false;
    float lastEvaluation = 0.0f;
    // Stops at the first broken cube, or after 240 frames if none breaks, which the check after
    // the loop then reports.
    for (int frame = 0; frame < 240 && house->CurrentColliders() == cubes; ++frame) {
        RunFrames(1);
        const float evaluation = digger->CurrentEvaluation();
        if (evaluation > 0.0f && evaluation < digger->colliderActivationTime) {
            EXPECT_FALSE(BucketOn()) << "at " << evaluation;
        }
        if (evaluation >= digger->colliderActivationTime) {
            EXPECT_TRUE(BucketOn());
        }
        // A sweep starts when progress first leaves 0 or when it drops back. Readings of 0, 0.1,
        // 0.9, 0.05 therefore count two sweeps: one at 0.1 and one at 0.05.
        if (evaluation < lastEvaluation || (sweeps == 0 && evaluation > 0.0f)) {
            ++sweeps;
        }
        const bool playing = digger->hitGround->IsPlaying();
        // Counts the change from silent to playing, so an effect that lasts several frames is one
        // effect. Comparing it with the sweeps shows that no sweep starts it twice.
        effects += playing && !wasPlaying ? 1 : 0;
        wasPlaying = playing;
        lastEvaluation = evaluation;
    }
    EXPECT_LT(house->CurrentColliders(), cubes);
    ASSERT_GE(sweeps, 1);
    EXPECT_LE(effects, sweeps);
    EXPECT_GE(effects, 1);
}

TEST_F(ExcavatorTest, CubesOfThePlayersLevelOrAboveAreNeverDug) {
    struct Case {
        const char* name;
        int level;
    };
    for (const Case& c : {Case{"equal level", 1}, Case{"locked", 3}}) {
        SCOPED_TRACE(c.name);
        house->StructureLevel = c.level;
        // Writing StructureLevel is followed by this call so that the house judges its cubes again
        // against the player's power level. Level 1 tests the boundary, where equal is already too
        // strong, and level 3 lies well above it.
        house->OnPlayerLevelChanged(player->PowerLevel());
        RunFrames(60);
        EXPECT_TRUE(digger->Candidates().empty());
        EXPECT_EQ(digger->CurrentEvaluation(), 0.0f);
        EXPECT_FALSE(BucketOn());
    }
}

TEST_F(ExcavatorTest, CubesThatTheEndOfMaxPowerLeavesAtThePlayersLevelAreDroppedMidSweep) {
    // With this tuning a cube of the player's level stays a trigger, so nothing leaves the digger's reach.
    game::StructureColliderCube::SetBreakSpeedConfig(1);
    house->StructureLevel = 1;
    player->unlimitedPowerPowerup->ActivateThisUpgrade(600.0f);
    // The power-up has to make level 1 cubes diggable and the arm has to be moving before it ends;
    // otherwise the checks below would pass on an arm that never started.
    ASSERT_TRUE(RunUntil([&] { return digger->CurrentEvaluation() > 0.0f; }, 240));
    ASSERT_FALSE(digger->Candidates().empty());
    player->unlimitedPowerPowerup->EndThisPowerup();
    // Checks each of the 60 frames rather than the last, so that a cube picked up again for a
    // single frame is caught too.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        EXPECT_TRUE(digger->Candidates().empty());
        EXPECT_FALSE(BucketOn());
        EXPECT_EQ(digger->CurrentEvaluation(), 0.0f);
    }
}

TEST_F(ExcavatorTest, OutsidePlayTheArmRestsAndTheBucketIsOff) {
    ASSERT_TRUE(RunUntil([&] { return BucketOn(); }, 240));
    // Leaves play while the bucket is on, and allows one frame for the arm to reach rest.
    manager->SetGameState(game::GameManager::GameState::PreGame);
    RunFrames(1);
    EXPECT_FALSE(BucketOn());
    EXPECT_EQ(digger->CurrentEvaluation(), 0.0f);
}

} // namespace
} // namespace vehicle_fixtures
