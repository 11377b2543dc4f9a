#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameManager.h"
#include "tests/game/gameplay/StandInVehicle.h"
#include "tests/game/gameplay/StructureFixture.h"

namespace {

using game::DestructableStructureController;
using game::StructureColliderCube;
using game_fixtures::StandInVehicle;

class StructureBreakTest : public game_fixtures::StructureTest {};

// The vehicle drives at the middle cube of the house's front row from 4 m away.
constexpr float kDriveSpeed = 5.0f;

TEST_F(StructureBreakTest, TheVehicleBreaksACubeInEachModeUnderEachTuning) {
    enum class Mode { Trigger, Solid, Locked };
    const struct {
        int tuning;
        int levelOnCurrent;
        int structureLevel; // the player is at level 1
        bool ram;
        Mode mode;
        // Contact comes 0.5 to 0.9 s into the drive and pushing time is added to that: 0.4 s gives
        // 0.9 to 1.3, 1 s gives 1.5 to 1.9.
        float earliest, latest; // seconds from the start of the drive to the break
        // Searched for among the recorded factors by exact float equality, so it must be the same
        // literal the cube passes.
        float hitSlowdown;
    } cases[] = {
        {0, 0, 0, false, Mode::Trigger, 0.5f, 0.9f, 0.6f},
        {0, 0, 1, false, Mode::Solid, 0.9f, 1.3f, 0.2f},  // 0.4 s of pushing at damage 1
        {0, 0, 1, true, Mode::Solid, 0.5f, 0.9f, 0.2f},   // rammed at nearly full speed
        {0, 0, 2, false, Mode::Locked, 4.4f, 5.0f, 0.6f}, // 4 s at 0.25 x damage
        {1, 0, 0, false, Mode::Trigger, 0.5f, 0.9f, 0.6f},
        {1, 0, 1, false, Mode::Trigger, 0.5f, 0.9f, 0.1f},
        {1, 0, 2, false, Mode::Locked, 4.4f, 5.0f, 0.6f},
        {2, 0, 0, false, Mode::Trigger, 0.5f, 0.9f, 0.6f},
        {2, 0, 1, false, Mode::Solid, 0.9f, 1.3f, 0.6f},
        {2, 1, 1, false, Mode::Solid, 1.5f, 1.9f, 0.6f}, // k 2 after the first level: 1 s of pushing
        {2, 0, 2, false, Mode::Locked, 4.4f, 5.0f, 0.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tuning " + std::to_string(c.tuning) + ", structure level " +
                     std::to_string(c.structureLevel) + (c.ram ? ", ram" : ""));
        // The preference, the manager's state and the tuning outlive a row, so each row sets them
        // again; otherwise the row with level 1 would pass its level on to the next.
        engine::Prefs::SetInt(game::ControlKeys::LevelOnCurrent, c.levelOnCurrent);
        game::GameManager::ResetProcessState();
        StructureColliderCube::SetBreakSpeedConfig(c.tuning);
        DestructableStructureController* house = Place("House", {0, 0, 0});
        ASSERT_NE(house, nullptr);
        house->StructureLevel = c.structureLevel;
        StandInVehicle* vehicle = StandInVehicle::Create({0, 0.5f, -6});
        vehicle->powerLevel = 1;
        // Only the reported speed makes a ram (10 of 10 against 1 of 10); the body itself moves at
        // kDriveSpeed in both cases.
        vehicle->currentSpeed = c.ram ? vehicle->movementSpeed : 1.0f;
        RunFrames(1);
        house->SetEnabledStatus(true, false, 0);
        // A Ref turns false when the cube is destroyed, which is what the wait below polls; a raw
        // pointer would dangle.
        engine::Ref<StructureColliderCube> front = Cube(*house, "Cube1_0_0");
        ASSERT_TRUE(front);
        // The mode depends on the tuning, the level flags do not: under tuning 1 an equal cube is
        // a trigger and still reports IsEqualLevel.
        EXPECT_EQ(front->col->IsTrigger(), c.mode == Mode::Trigger);
        EXPECT_EQ(front->IsHigherLevel, c.mode == Mode::Locked);
        EXPECT_EQ(front->IsEqualLevel, c.structureLevel == 1);

        vehicle->drive = {0, 0, kDriveSpeed};
        const float start = engine::Time::ScaledTime();
        ASSERT_TRUE(RunUntil([&] { return !front; }, 600));
        const float took = engine::Time::ScaledTime() - start;
        EXPECT_GE(took, c.earliest);
        EXPECT_LE(took, c.latest);
        // Checked both ways: a locked cube must bounce the vehicle, and the other modes must not
        // bounce it at all.
        EXPECT_EQ(c.mode == Mode::Locked, !vehicle->bounces.empty());
        EXPECT_NE(std::find(vehicle->slowdowns.begin(), vehicle->slowdowns.end(), c.hitSlowdown),
                  vehicle->slowdowns.end());
        EXPECT_EQ(house->CurrentColliders(), 11);
        // Destroyed at once, because the next row puts its house and vehicle in the same places.
        engine::Object::DestroyImmediate(&house->GetGameObject());
        engine::Object::DestroyImmediate(&vehicle->GetGameObject());
    }
}

TEST_F(StructureBreakTest, ModesFollowTheRelativeLevelTheVehicleModelAndTheMaxPowerPowerup) {
    DestructableStructureController* tower = Place("Tower", {0, 0, 0}); // a building of level 1
    StandInVehicle* vehicle = StandInVehicle::Create({30, 0.5f, 0});
    RunFrames(1);
    tower->SetEnabledStatus(true, false, 0);
    StructureColliderCube* cube = tower->allColliderCubes.front().Get();
    EXPECT_TRUE(cube->IsHigherLevel);
    EXPECT_FALSE(tower->CurrentMaterialStatus());

    vehicle->maxPower = true;
    // Changing the field tells nobody; the cubes take up their new mode when the event is raised.
    vehicle->OnPowerLevelChanged.Invoke();
    EXPECT_TRUE(cube->col->IsTrigger());
    EXPECT_TRUE(tower->CurrentMaterialStatus());
    vehicle->maxPower = false;
    vehicle->OnPowerLevelChanged.Invoke();
    EXPECT_TRUE(cube->IsHigherLevel);

    // A model that forces solid cubes locks every cube of a building, whatever the power.
    vehicle->powerLevel = 5;
    vehicle->forceSolid = true;
    vehicle->OnVehicleGraphicChanged.Invoke();
    EXPECT_TRUE(cube->IsHigherLevel);
    // Locked wear is 0.25 x damage per second, so damage 1 gives 0.25 and a full cube lasts 4 s.
    EXPECT_FLOAT_EQ(cube->BurnDownTime(), 0.25f);

    // A negative relative level never locks and is never equal.
    vehicle->forceSolid = false;
    tower->RelativeStructureLevel = -1;
    // The change is on the structure, not the vehicle, so the handler is called by hand to apply
    // it to the cubes.
    tower->OnPlayerLevelChanged(0);
    EXPECT_TRUE(cube->col->IsTrigger());
    EXPECT_FALSE(cube->IsEqualLevel);
}

TEST_F(StructureBreakTest, ALockedCubeHoldsAndTheLockedLevelAddsToEveryStructure) {
    // Stored before Place, since the structure's level already includes it when Place returns.
    engine::Prefs::SetInt(game::ControlKeys::LockedAdditionalPower, 2);
    DestructableStructureController* house = Place("House", {0, 0, 0});
    EXPECT_EQ(house->StructureLevel, 2);
    StandInVehicle* vehicle = StandInVehicle::Create({0, 0.5f, -6});
    vehicle->powerLevel = 1;
    RunFrames(1);
    house->SetEnabledStatus(true, false, 0);
    StructureColliderCube* front = Cube(*house, "Cube1_0_0");
    vehicle->drive = {0, 0, kDriveSpeed};
    RunFrames(120); // about 1.35 s against the cube: a third of its wear
    // Looked up again by name, so that a cube that broke stops the test before the raw pointer is
    // read.
    ASSERT_NE(Cube(*house, "Cube1_0_0"), nullptr);
    // 1 - 0.25 x 1.35 is about 0.66; the tolerance allows for the exact moment of contact.
    EXPECT_NEAR(front->Health01(), 1.0f - 0.25f * 1.35f, 0.1f);
    EXPECT_FALSE(vehicle->bounces.empty());
}

TEST_F(StructureBreakTest, TheLastCubesCollapseAtATenthOfTheCubes) {
    const struct {
        int cubes;
        // Of 50 cubes the 45th kill leaves 5, and those fall with it; 25 cubes end with 3 left, 10
        // and 3 with 2 left. A pair has no such shortcut: both must be killed.
        int killsToEnd;
    } cases[] = {{1, 1}, {2, 2}, {3, 1}, {10, 8}, {25, 22}, {50, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cubes) + " cubes");
        DestructableStructureController* structure =
            Build(std::vector<std::vector<float>>(static_cast<std::size_t>(c.cubes), {0.5f}), {0, 0, 40});
        RunFrames(1);
        int removed = 0;
        int ended = 0;
        structure->OnColliderCubeRemoved.Add([&](DestructableStructureController*) { ++removed; });
        structure->OnBuildingDestroyed.Add([&](DestructableStructureController*) { ++ended; });
        int kills = 0;
        // A killed cube leaves the list, so front() is a new one each time. The bound on kills
        // ends the loop when the structure fails to collapse.
        while (!structure->IsBuildingDestroyed && kills < c.cubes) {
            structure->allColliderCubes.front()->KillThis();
            ++kills;
        }
        EXPECT_EQ(kills, c.killsToEnd);
        // Cubes that fall in the collapse are reported like killed ones: 50 cubes give 50 calls
        // from 45 kills.
        EXPECT_EQ(removed, c.cubes);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(structure->CurrentColliders(), 0);
        RunFrames(1);
        engine::Object::DestroyImmediate(&structure->GetGameObject());
    }
}

TEST_F(StructureBreakTest, CubesRemovedByTheSaveBeforeStartNeverCollapseTheRest) {
    DestructableStructureController* structure = Build({{0.5f}, {0.5f}, {0.5f}, {0.5f}}, {0, 0, 40});
    int removed = 0;
    structure->OnColliderCubeRemoved.Add([&](DestructableStructureController*) { ++removed; });
    // No frame has run yet, so this is removal before Start. Two of four cubes remain, a number at
    // which a running structure of three collapses.
    structure->allColliderCubes[0]->OnLoadRemoveItem();
    structure->allColliderCubes[0]->OnLoadRemoveItem(); // the list moved on: the second cube
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(structure->CurrentColliders(), 2);
    EXPECT_FALSE(structure->IsBuildingDestroyed);
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    EXPECT_TRUE(structure->IsActive()); // a structure with a removed cube stays in full detail
    structure->SetEnabledStatus(false, false, 0);
    EXPECT_TRUE(structure->IsActive());
}

TEST_F(StructureBreakTest, TheValueIsSharedByTheEditorsChunkCountAtLeastTen) {
    DestructableStructureController* structure = Build({{0.5f, 1.5f}, {0.5f, 1.5f}}, {0, 0, 40});
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    for (const auto& [pieces, share] : {std::pair{4, 100.0f}, std::pair{40, 25.0f}}) {
        // This overrides the real count of 4 chunks. 1000 is divided by at least 10, giving 100
        // for 4 pieces, and by 40 for 40 pieces, giving 25.
        structure->numFallingPieces = pieces;
        structure->SetValue(1000, false);
        EXPECT_FLOAT_EQ(structure->fallingPieces.front()->Value(), share);
    }
    structure->OverrideValue = true;
    // With OverrideValue set the new 5 is ignored and the 1000 from the loop stays.
    structure->SetValue(5, false);
    EXPECT_FLOAT_EQ(structure->TotalValue, 1000.0f);
}

} // namespace
