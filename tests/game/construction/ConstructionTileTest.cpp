/*
 * Checks the life of a construction tile: selection by its pad, the screen that matches its
 * status, the build and rent times, and its return from the store. A tile goes from PreBuild
 * through Wrecking and Building to Completed, while two timers on the wall clock, first for the
 * build and then for the rent, carry it on. Its record and its timers are stored apart and joined
 * again by the tile's number when the scene is rebuilt. The tests therefore move the wall clock,
 * run frames so that the change is noticed, and call Restart() to see what survives.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/ui/canvas/ConstructionTimerDisplay.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {
namespace {

using engine::Prefs;
using game::IndividualTimer;
using Override = ConstructionTileLocation::PostConstructionCanvasOverride;
using BlueprintType = ScriptableBlueprint::BlueprintType;

// No scene is built in advance, because the tests need different zones, and one has to store
// upgrade levels before the scene exists.
class ConstructionTileTest : public ConstructionFixture {
protected:
    /// A slow roll onto a pad, and the frames that bring it below the stopped speed.
    static constexpr float kCrawl = 0.2f;
    static constexpr int kBrakeFrames = 60;
};

TEST_F(ConstructionTileTest, TheSelectedTileOpensTheScreenOfItsStatus) {
    struct Case {
        BlueprintType type;
        Override override;
        TileStatus status;
        const char* screen;
    };
    const Case cases[] = {
        {BlueprintType::Residential, Override::Basic, TileStatus::PreBuild, "SelectBlueprint"},
        {BlueprintType::Gold, Override::Basic, TileStatus::PreBuild, "Goldprint"},
        {BlueprintType::Residential, Override::Basic, TileStatus::Wrecking, ""},
        {BlueprintType::Commercial, Override::Commercial, TileStatus::Building, "ConstructionActive"},
        {BlueprintType::Residential, Override::Basic, TileStatus::Completed, "BuildingPostConstruction"},
        {BlueprintType::Commercial, Override::Commercial, TileStatus::Completed, "BuildingPostConstruction"},
        {BlueprintType::Gold, Override::Powerplant, TileStatus::Completed, "PowerplantUpgrade"},
        {BlueprintType::Gold, Override::CityHall, TileStatus::Completed, "CityHall"},
        {BlueprintType::Gold, Override::Bank, TileStatus::Completed, "Bank"},
    };
    Build({{ZoneState::CleanedConstruction, 2}});
    ConstructionTileLocation* tile = Tile(0);
    // Invoking the pad's event stands for the vehicle arriving, so the tile is selected without
    // any driving.
    tile->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    for (const Case& c : cases) {
        // The type and the override are set before the status, because it is the change of status
        // that picks the screen.
        tile->ThisBlueprintType = c.type;
        tile->postConstructionCanvasOverride = c.override;
        tile->SetCurrentTileStatus(c.status);
        EXPECT_EQ(OpenTileScreen(), c.screen) << "status " << static_cast<int>(c.status);
    }
    // The screen follows only the selected tile.
    Tile(1)->SetCurrentTileStatus(TileStatus::Building);
    // The last case left the bank's screen open, and the other tile's change must not replace it.
    EXPECT_EQ(OpenTileScreen(), "Bank");
    tile->groundPlayerTrigger->OnActivationStatusChanged.Invoke(false);
    EXPECT_EQ(OpenTileScreen(), "");
    EXPECT_EQ(world->CurrentSelectedTileLocation(), nullptr);
}

TEST_F(ConstructionTileTest, APadSelectsItsTileAndStopsTheVehicleOnceItHalts) {
    Build({{ZoneState::CleanedConstruction, 2}});
    ConstructionTileLocation* a = Tile(0);
    ConstructionTileLocation* b = Tile(1);
    std::vector<std::string> events;
    // The listener also notes whether A's camera is still on at the moment of the event. A bare
    // "Tile1" later on thus proves that A had been let go before B was announced.
    world->OnSelectedTileLocationChanged.Add([&](ConstructionTileLocation* tile) {
        events.push_back(tile == nullptr ? "none" : tile->Name() + (a->CameraStatus() ? " A-cam-on" : ""));
    });

    // The vehicle is kept rolling so that two effects can be told apart: arriving selects the tile
    // and opens its screen, while halting is what stops the vehicle and turns the camera on.
    player.movement->ChangeHeading({0, 0, 1}, kCrawl);
    a->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    RunFrames(3);
    EXPECT_EQ(world->CurrentSelectedTileLocation(), a);
    EXPECT_EQ(OpenTileScreen(), "SelectBlueprint") << "the screen opens while the vehicle still moves";
    EXPECT_FALSE(player.movement->IsStopped());
    EXPECT_FALSE(a->CameraStatus());

    // The prompt is queued before the vehicle brakes, so the halt comes while it shows and the
    // camera has to wait for it to go.
    prompts->EnqueueTextPrompt("Hello", true, false, false);
    player.movement->ChangeHeading({0, 0, 1}, 0.0f);
    RunFrames(kBrakeFrames);
    EXPECT_FALSE(a->CameraStatus()) << "not while a prompt shows";
    prompts->ClearAll();
    RunFrames(2);
    EXPECT_TRUE(player.movement->IsStopped());
    // Halting also locks the pad, and selecting another tile has to undo both the lock and the
    // stop, or the vehicle could not leave.
    EXPECT_TRUE(a->groundPlayerTrigger->IsLocked);
    EXPECT_TRUE(a->CameraStatus());
    EXPECT_TRUE(a->cam->ActiveSelf());

    b->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    EXPECT_EQ(events.back(), "Tile1") << "A is let go before B is announced";
    EXPECT_FALSE(player.movement->IsStopped());
    EXPECT_FALSE(a->groundPlayerTrigger->IsLocked);
    a->SetCurrentTileStatus(TileStatus::Building);
    EXPECT_EQ(OpenTileScreen(), "SelectBlueprint") << "A's changes no longer switch screens";

    int interstitials = 0;
    // A hard request adds 10 and a soft one adds 1, so the single sum shows both the number and
    // the kind of requests: 2 means two soft ones and no hard one.
    world->OnInterstitialTrigger.Add([&](bool hard) { interstitials += hard ? 10 : 1; });
    world->DeselectTile(true);
    EXPECT_EQ(world->CurrentSelectedTileLocation(), nullptr);
    EXPECT_EQ(OpenTileScreen(), "");
    world->DeselectTile(true);
    EXPECT_EQ(interstitials, 2) << "a soft request each time, selected or not";

    // Only the address of this variable matters, as the identity of whoever blocks the tile.
    const int zoneBlocker = 0;
    b->AddSelectableBlocker(&zoneBlocker, true);
    // The same blocker added twice counts once: a single removal is enough to make the pad usable
    // again.
    b->AddSelectableBlocker(&zoneBlocker, true);
    EXPECT_FALSE(b->groundPlayerTrigger->CanBeActivated);
    b->RemoveSelectableBlocker(&zoneBlocker);
    EXPECT_TRUE(b->groundPlayerTrigger->CanBeActivated);
}

TEST_F(ConstructionTileTest, BuildAndRentTimesFollowThePowerPlant) {
    struct Case {
        int buildTimer;
        int buildLevel;
        float income;
        int incomeLevel;
        int buildSeconds;
        int rentSeconds;
        float multiplier;
    };
    // Single-precision arithmetic: 1 - 0.05 x 9 is just under 0.55, so the 3600 s build is 1979 s.
    const Case cases[] = {
        {3600, 0, 250000.0f, 0, 3600, 10, 1.0f},
        {3600, 3, 250001.0f, 2, 3060, 11, 1.1f},
        {3600, 9, 50000.0f, 0, 1979, 4, 1.0f},
        {600, 0, 1000000.0f, 0, 600, 40, 1.0f},
    };
    // Each build level takes 5% off the time, so level 3 makes 3600 x 0.85 = 3060 s, and each
    // income level adds 0.05 to the multiplier. The rent times fit one second for each started
    // 25,000 of income with a floor of 4: 250,001 needs 11 s, while 50,000 would need 2 and gets
    // 4.
    int index = 0;
    for (const Case& c : cases) {
        // Both upgrades are cleared before the new levels are stored, so the levels of the case
        // before do not carry over.
        buildSpeed.ClearLevel();
        totalIncome.ClearLevel();
        Prefs::SetInt("PowerplantBuildSpeed", c.buildLevel);
        Prefs::SetInt("PowerplantTotalIncome", c.incomeLevel);
        blueprints[0]->BuildTimer = c.buildTimer;
        blueprints[0]->IdleIncomeValue = c.income;
        // The scene is built once, after the first case has stored its levels, with one tile for
        // each case, since a tile that is already building refuses a second build.
        if (index == 0) {
            Build({{ZoneState::CleanedConstruction, 4}});
        }
        ConstructionTileLocation* tile = Tile(index++);
        tile->StartBuilding(blueprints[0].get(), true, 1);
        ASSERT_NE(tile->BuildTimer(), nullptr);
        EXPECT_EQ(tile->BuildTimer()->TotalTimeInSeconds, c.buildSeconds);
        // The building is spawned directly, which creates the rent timer without waiting for the
        // build to run out.
        tile->SpawnConstructedBuilding(blueprints[0].get());
        ASSERT_NE(tile->RentingTimer(), nullptr);
        EXPECT_EQ(tile->RentingTimer()->TotalTimeInSeconds, c.rentSeconds);
        EXPECT_FLOAT_EQ(tile->RentingTimer()->IdleIncomeMultiplier, c.multiplier);
    }
}

TEST_F(ConstructionTileTest, ATileRunsFromEmptyThroughBuildingToRentedOnWallClockTimers) {
    Build({{ZoneState::CleanedConstruction, 2}});
    ConstructionTileLocation* tile = Tile(0);
    std::vector<TileStatus> statuses;
    // The listener is added after the scene is built, so the list starts with the first change
    // made by this test.
    tile->OnTileStatusChanged.Add(
        [&](TileStatus status, ConstructionTileLocation*) { statuses.push_back(status); });
    tile->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    // The store keeps the number of tiles that are still empty, and it drops as soon as a build
    // starts, during the wrecking.
    EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 2);

    tile->StartBuilding(blueprints[0].get(), false, 1);
    EXPECT_EQ(tile->CurrentTileStatus(), TileStatus::Wrecking);
    // The record already holds status 2, Building, while the tile itself is still wrecking, so a
    // restart at this point resumes the build and skips the wrecking scene.
    EXPECT_EQ(Record(0), R"({"blueprintID":"House","numberWorkers":1,"tileStatus":2})")
        << "a build started in play is stored at once, during the wrecking";
    EXPECT_EQ(OpenTileScreen(), "");
    EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 1);
    // The second call arrives during the wrecking and must change nothing, neither the blueprint
    // nor the record.
    tile->StartBuilding(blueprints[1].get(), false, 1);
    EXPECT_EQ(tile->Blueprint(), blueprints[0].get()) << "only an empty tile starts a build";

    RunFrames(160); // the wrecking scene, and the site settling
    EXPECT_EQ(tile->CurrentTileStatus(), TileStatus::Building);
    EXPECT_EQ(OpenTileScreen(), "ConstructionActive");
    ASSERT_NE(tile->CurrentConstructionZone(), nullptr);
    auto* label = labels->GetComponentInChildren<game::ConstructionTimerDisplay>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Timer(), tile->BuildTimer());

    // The full 600 s of the House pass at once on the wall clock, and the frames after it let the
    // tile notice that its timer is done.
    PassWallClock(600);
    RunFrames(1);
    EXPECT_EQ(tile->CurrentTileStatus(), TileStatus::Completed);
    EXPECT_EQ(OpenTileScreen(), "BuildingPostConstruction");
    EXPECT_EQ(Record(0), R"({"blueprintID":"House","numberWorkers":1,"tileStatus":3})");
    RunFrames(1);
    EXPECT_EQ(labels->GetComponentInChildren<game::ConstructionTimerDisplay>(true), nullptr)
        << "the countdown goes with its timer";
    EXPECT_EQ(tile->ConstructionBuilding(), nullptr) << "the reveal shows the building after 0.5 s";
    // 40 frames of 0.02 s make 0.8 s, enough to pass the 0.5 s before the building appears.
    RunFrames(40, 0.02f);
    ASSERT_NE(tile->ConstructionBuilding(), nullptr);
    EXPECT_EQ(tile->CurrentConstructionZone(), nullptr);
    EXPECT_TRUE(tile->cam->ActiveSelf()) << "the reveal keeps the camera on the tile";

    ASSERT_NE(tile->RentingTimer(), nullptr);
    EXPECT_EQ(tile->RentingTimer()->TotalTimeInSeconds, 10);
    EXPECT_EQ(world->NumTilesFinished(), 1);
    EXPECT_FLOAT_EQ(world->TotalIdleIncome(), 250000.0f);
    EXPECT_FLOAT_EQ(timers->GetTotalPayoutWaiting(), 0.0f) << "no income before the rent is taken";
    // The first step covers the 10 s rent time and the second leaves an hour for income to gather.
    PassWallClock(10);
    PassWallClock(3600);
    EXPECT_GT(timers->GetTotalPayoutWaiting(), 0.0f);
    // The whole list is compared, so a status that is skipped, repeated or announced out of order
    // fails the test.
    EXPECT_EQ(statuses,
              (std::vector<TileStatus>{TileStatus::Wrecking, TileStatus::Building, TileStatus::Completed}));
}

TEST_F(ConstructionTileTest, TilesComeBackFromTheirRecordsAfterARestart) {
    Build({{ZoneState::CleanedConstruction, 3}});
    Tile(0)->StartBuilding(blueprints[0].get(), false, 1); // 600 s
    Tile(1)->StartBuilding(blueprints[0].get(), false, 1);
    Tile(2)->StartBuilding(blueprints[0].get(), false, 1);
    // These 2.5 s take the tiles past the wrecking scene, so that their build timers are running
    // when the clock moves.
    RunFrames(150, 1.0f / 60.0f);
    PassWallClock(300);
    // The timer's save slot is remembered so that, after the restart, a restored timer can be told
    // from a new one with a similar time.
    int buildSlot = Tile(0)->BuildTimer()->MetaSaveKey;
    // The stored worker count is changed from 1 to 3 by hand, so finding 3 after the restart
    // proves that the tile reads its record.
    Prefs::SetString("ConstructionTileLoad_0", R"({"blueprintID":"House","numberWorkers":3,"tileStatus":2})");
    Prefs::Save();

    Restart();
    ConstructionTileLocation* tile = Tile(0);
    EXPECT_EQ(tile->CurrentTileStatus(), TileStatus::Building);
    ASSERT_NE(tile->BuildTimer(), nullptr);
    EXPECT_EQ(tile->BuildTimer()->MetaSaveKey, buildSlot) << "the same build timer";
    // 300 of the 600 s are left, and the tolerance leaves room for the 2.5 s of frames run before
    // the clock moved.
    EXPECT_NEAR(tile->BuildTimer()->GetCurrentSpanSeconds(), 300.0, 3.0);
    EXPECT_EQ(tile->NumberWorkers(), 3);
    EXPECT_NE(tile->CurrentConstructionZone(), nullptr) << "no wrecking scene on a load";
    EXPECT_EQ(Record(0), R"({"blueprintID":"House","numberWorkers":3,"tileStatus":2})")
        << "a load does not write";

    // Finished while the game was closed: done during the load, revealed through the queue.
    Restart();
    // The 400 s exceed the 300 s that are left. The clock moves with no frame run in the old
    // scene, so the finished timer is found by the next load.
    AdvanceWallClock(400);
    Restart();
    // Two seconds of frames give the queued reveals time to play, since a build that finished
    // during a load does not show its building at once.
    RunFrames(100, 0.02f);
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::Completed);
    EXPECT_EQ(Record(0), R"({"blueprintID":"House","numberWorkers":3,"tileStatus":3})");
    EXPECT_NE(Tile(0)->ConstructionBuilding(), nullptr);

    // The records now say Completed, so this load takes the direct way: no frame is run before the
    // building is checked.
    Restart();
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::Completed);
    EXPECT_NE(Tile(0)->ConstructionBuilding(), nullptr) << "a completed record stands at once";
    EXPECT_EQ(world->NumTilesFinished(), 3);
    EXPECT_FLOAT_EQ(world->TotalIdleIncome(), 3 * 250000.0f) << "the totals are rebuilt from the tiles";
    EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 0);
}

TEST_F(ConstructionTileTest, RecordsThatCannotBeRestoredLeaveTheTileEmpty) {
    struct Case {
        const char* record;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"blueprintID":"Gone","numberWorkers":1,"tileStatus":3})",
         "ConstructionTileLocation: tile 0 names the unknown blueprint 'Gone'; the tile is empty again"},
        {R"({"blueprintID":"Gone","numberWorkers":1,"tileStatus":2})",
         "ConstructionTileLocation: tile 0 names the unknown blueprint 'Gone'; the tile is empty again"},
        {R"({"blueprintID":"House","numberWorkers":1,"tileStatus":1})",
         "ConstructionTileLocation: the record of tile 0 has status 1; the tile stays empty"},
        {R"({"blueprintID":"House","numberWo)",
         "ConstructionTileLocation: the record of tile 0 cannot be read; the tile stays empty: "
         R"({"blueprintID":"House","numberWo)"},
    };
    Build({{ZoneState::CleanedConstruction, 1}});
    for (const Case& c : cases) {
        Prefs::SetString("ConstructionTileLoad_0", c.record);
        // The log keeps its lines between cases, and the first two cases expect the same message,
        // so the count before the restart is the base for exactly one new line.
        int before = log.Count(c.logged);
        Restart();
        EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::PreBuild) << c.record;
        EXPECT_EQ(log.Count(c.logged), before + 1) << c.record;
        // A failed load must not write: the unreadable record stays in the store word for word
        // while the tile counts as empty.
        EXPECT_EQ(Record(0), c.record) << "the record stays until a new build overwrites it";
        EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 1);
    }
}

TEST_F(ConstructionTileTest, ABuildStartedInPlayReplacesTheTilesOldTimers) {
    Build({{ZoneState::CleanedConstruction, 1}});
    // Left over from a build whose record no longer loads.
    auto oldBuild =
        std::make_shared<IndividualTimer>("NewConstructionTimer_0", IndividualTimer::TimerType::Construction);
    oldBuild->StartTimer(1);
    timers->AddTimer(oldBuild);
    auto oldRent = std::make_shared<IndividualTimer>("RentingTimer_0",
                                                     IndividualTimer::TimerType::ConstructionCompletedPayout);
    oldRent->StartTimer(1);
    timers->AddTimer(oldRent);
    // Both leftover timers ran for 1 s, so they are finished by now. A build that took over the
    // old timer would complete at once.
    PassWallClock(5);

    Tile(0)->StartBuilding(blueprints[0].get(), true, 1);
    EXPECT_NE(Tile(0)->BuildTimer(), oldBuild.get());
    EXPECT_EQ(Tile(0)->BuildTimer()->TotalTimeInSeconds, 600);
    std::shared_ptr<IndividualTimer> found;
    // The old rent timer has to go as well, although the new build has not created a rent timer of
    // its own yet.
    EXPECT_FALSE(timers->TryGetTimer("RentingTimer_0", found));
    // A second of frames gives a leftover finished timer the chance to complete the tile by
    // mistake.
    RunFrames(60);
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::Building) << "the new build runs its own time";
}

TEST_F(ConstructionTileTest, AGoldTileInACleanZoneCallsTheArrowUntilItsSiteStands) {
    // The three zones differ in one point each: a clean zone with a preset blueprint, a locked
    // zone with the same one, and a clean zone without any. Their tiles are numbered 0, 1 and 2,
    // and only tile 0 may ask for the arrow.
    ScriptableBlueprint* plant = blueprints[2].get();
    Build({{ZoneState::CleanedConstruction, 1, BlueprintType::Gold, plant},
           {ZoneState::Locked, 1, BlueprintType::Gold, plant},
           {ZoneState::CleanedConstruction, 1}});
    // The list is held by reference, so the later checks see the live queue and not a copy from
    // this moment.
    const auto& arrows = player.tutorial->ArrowQueue().ArrowPriorities();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].Receiver.Get(), Tile(0));
    EXPECT_EQ(arrows[0].ArrowType, game::GameplayArrow::ArrowType::Yellow);
    EXPECT_EQ(arrows[0].Priority, 5);

    Tile(0)->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    EXPECT_EQ(OpenTileScreen(), "Goldprint");
    // Tile 2 has no preset blueprint, so the call must leave it as it is, while the same call on
    // tile 0 starts the build.
    Tile(2)->TryStartBuildingForcedBuilding(false);
    EXPECT_EQ(Tile(2)->CurrentTileStatus(), TileStatus::PreBuild) << "no blueprint, no build";
    Tile(0)->TryStartBuildingForcedBuilding(false);
    EXPECT_EQ(arrows.size(), 1u) << "the arrow stays through the wrecking";
    // These frames let the wrecking end and the site appear, which is when the tile withdraws its
    // request for the arrow.
    RunFrames(120);
    EXPECT_TRUE(arrows.empty());
    EXPECT_EQ(Tile(0)->Blueprint(), plant);
}

} // namespace
} // namespace construction_test
