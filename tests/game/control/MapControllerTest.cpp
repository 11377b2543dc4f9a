/*
 * Checks the world map shown while a level loads: its sections and markers, the vehicle's drive to
 * a new world, and the handover to the loaded scene. The level and the world last shown are stored
 * before the boot, and together they decide whether there is a drive at all. The map belongs to
 * the loading phase and disappears with it, so tests that watch the vehicle hold it by a reference
 * that empties itself. A map that fails to build, or a vehicle that vanishes, must not keep the
 * world from starting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/control/MapController.h"
#include "game/control/SceneLoadManager.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::MapController;
using game::SceneLoadManager;

constexpr const char* kLastWorld = "LastGameWorldForMap";

class MapTest : public game_fixtures::GameTest {
protected:
    /// Boots at a level with a stored map world and runs until the map is built.
    MapController& BootAt(int level, int storedWorld) {
        // Both values are read while the game starts, so they are stored before Boot.
        engine::Prefs::SetInt("LevelOnCurrent", level);
        engine::Prefs::SetInt(kLastWorld, storedWorld);
        ArriveRemoteStore();
        Boot();
        // Uses EXPECT because GoogleTest's ASSERT macros return without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(RunUntil(
            [] { return SceneLoadManager::HasInstance() && SceneLoadManager::Instance()->HasInitialized; }));
        return *MapController::Instance();
    }

    /// The labels of the markers in a section's two slots ("" for an empty slot).
    static std::pair<std::string, std::string> Labels(const game::MapSection& section) {
        auto label = [](engine::Transform* slot) -> std::string {
            // Returns at the first marker found. Inactive markers are included, since the one for
            // the current world is hidden while its label still counts.
            for (auto* marker : slot->GetComponentsInChildren<game::GroundLevelNumberIndicator>(true)) {
                return marker->numberDisplay->GetText();
            }
            return "";
        };
        return {label(section.Section1.Get()), label(section.Section2.Get())};
    }
};

// A starting level and stored world, with the labels, the drive and the stored world expected from
// them.
struct TravelCase {
    const char* name;
    int level;
    int stored;
    bool travels;
    const char* onLabel;
    const char* nextLabel;
    std::pair<std::string, std::string> sections[3];
    int storedAfter;
    // GoogleTest finds this function by the argument's type and prints the case's name in failures
    // instead of its raw bytes.
    friend void PrintTo(const TravelCase& c, std::ostream* os) { *os << c.name; }
};

class MapTravelTest : public MapTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(MapTravelTest, BuildsTheRoadAndDrivesToANewWorldWithoutOvershooting) {
    const TravelCase& c = GetParam();
    MapController& map = BootAt(c.level, c.stored);
    ASSERT_TRUE(map.IsBuilt());
    ASSERT_EQ(map.allSections.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Labels(*map.allSections[i]), c.sections[i]) << "section " << i;
    }
    // One road runs through all three sections.
    for (const auto& section : map.allSections) {
        EXPECT_EQ(section->RoadSpline.Get(), map.allSections.front()->RoadSpline.Get());
    }
    ASSERT_TRUE(map.indicatorOn);
    EXPECT_EQ(map.indicatorOn->numberDisplay->GetText(), c.onLabel);
    EXPECT_FALSE(map.indicatorOn->GetGameObject().ActiveSelf());
    // The end point exists exactly when there is a drive, so its absence is what marks a start
    // without travel.
    EXPECT_EQ(map.endingSample.has_value(), c.travels);
    if (c.travels) {
        ASSERT_TRUE(map.indicatorNext);
        EXPECT_EQ(map.indicatorNext->numberDisplay->GetText(), c.nextLabel);
    }
    // Without a drive the vehicle must stay where it is, so its present position is taken as the
    // end.
    const float end = c.travels ? map.endingSample->percent : map.vehicleFollower->Percent();
    engine::Ref<engine::SplineFollower> vehicle = map.vehicleFollower.Get();
    float furthest = vehicle->Percent();
    // Samples the vehicle each frame until the world has taken over. It may be destroyed before
    // that, so the reference is checked before each reading.
    ASSERT_TRUE(RunUntil([&] {
        if (vehicle) {
            furthest = std::max(furthest, vehicle->Percent());
        }
        return SceneLoadManager::IsEnvironmentLoaded() && !SceneLoadManager::HasInstance();
    }));
    // The furthest point is compared, not the last one, so a vehicle that overshoots and returns
    // fails as well as one that stops short.
    EXPECT_NEAR(furthest, end, 1e-5f);
    EXPECT_EQ(engine::Prefs::GetInt(kLastWorld), c.storedAfter);
}

// Stored worlds count from 0 and labels from 1. Level 4 with world 1 stored drives from marker "2"
// to "3" and stores 2. Level 6 with world 0 stored would be three markers away, but starts at "3"
// and drives just the last stretch to "4".
INSTANTIATE_TEST_SUITE_P(
    Levels, MapTravelTest,
    ::testing::Values(
        TravelCase{"FirstStart", 0, 0, false, "1", "", {{"", ""}, {"1", "2"}, {"3", ""}}, 0},
        TravelCase{"Level2AfterLevel0", 2, 0, true, "1", "2", {{"", ""}, {"1", "2"}, {"3", ""}}, 1},
        TravelCase{"Level4AfterWorld2", 4, 1, true, "2", "3", {{"1", "2"}, {"3", "4"}, {"5", ""}}, 2},
        TravelCase{"JumpAheadDrivesOneMarker", 6, 0, true, "3", "4", {{"1", "2"}, {"3", "4"}, {"5", ""}}, 3}),
    [](const ::testing::TestParamInfo<TravelCase>& info) { return std::string(info.param.name); });

TEST_F(MapTest, SecondDayLoadsInstantlyAndLeavesTheStoredWorld) {
    BootAt(2, 1);
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    // Puts a different world in the key, so that a map run during the reload would show itself by
    // overwriting the 0.
    engine::Prefs::SetInt(kLastWorld, 0);
    game::GameManager::Instance()->WinGame();
    game::GameManager::Instance()->ReloadGame();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 2"));
    EXPECT_FALSE(MapController::Instance() != nullptr && MapController::Instance()->IsBuilt());
    EXPECT_EQ(engine::Prefs::GetInt(kLastWorld), 0);
}

TEST_F(MapTest, AFailedStartShowsNoTravelAndTheWorldStillStarts) {
    engine::Prefs::SetInt("LevelOnCurrent", 2);
    Boot();
    // Taken away once the boot has created the controller but before the remote values arrive, so
    // the map is built without its section template.
    MapController::Instance()->mapSectionPrefab = nullptr;
    ArriveRemoteStore();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    EXPECT_EQ(log.CountContaining("The world map could not be built"), 1);
    // World 1 is not recorded, as the drive to it was never shown.
    EXPECT_EQ(engine::Prefs::GetInt(kLastWorld), 0);
}

TEST_F(MapTest, TravelRunsOnRealTime) {
    MapController& map = BootAt(2, 0);
    ASSERT_TRUE(map.endingSample);
    const float end = map.endingSample->percent;
    engine::Ref<engine::SplineFollower> vehicle = map.vehicleFollower.Get();
    // A paused game does not stall the drive.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_TRUE(RunUntil([&] { return vehicle->Percent() >= end; }, 600));
    // The scale is global to the engine and has to be restored before the world is awaited.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(RunUntilWorld("Quarry Day 1"));
}

TEST_F(MapTest, AVehicleGoneMidDriveStillHandsOver) {
    MapController& map = BootAt(2, 0);
    RunFrames(120); // past the celebration, on the road
    ASSERT_TRUE(map.endingSample);
    // Destroys the vehicle at once in the middle of its drive; the handover must not wait for an
    // arrival that can no longer happen.
    engine::Object::DestroyImmediate(&map.vehicleFollower->GetGameObject());
    EXPECT_TRUE(RunUntilWorld("Quarry Day 1"));
}

} // namespace
