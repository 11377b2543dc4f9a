/*
 * Plays whole levels frame by frame and checks what the game manager leaves behind. Most tests
 * store a level, boot through the real loading scene, then act by taps or manager calls and read
 * the result from the prefs, the analytics events, the log and the open canvases. Winning and
 * reloading are separate steps: a win advances the stored level, and a reload then brings in the
 * matching world with a new manager. The magnet tests build a manager by hand instead and need no
 * loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/quill/TarvikQuill.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DebugLines.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Review.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/control/IAPManager.h"
#include "game/control/MapController.h"
#include "game/control/SceneLoadManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/ui/PreGameCanvas.h"
#include "game/ui/ThankYouCanvasController.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UnlockBuildingCanvas.h"
#include "game/ui/UpgradeRVCanvas.h"
#include "game/ui/WorldTaskCanvas.h"
#include "tests/game/control/GameFixture.h"

namespace {

using engine::GameObject;
using game::GameManager;
using game::SceneLoadManager;
using game::UICanvasManager;

class GameManagerTest : public game_fixtures::GameTest {
protected:
    /// Boots into the level's world with the remote store ready.
    void BootInto(int level, const std::string& scene) {
        // The level is stored before the loading scene opens, and the scene name passed in has to
        // be the world that level leads to, or the wait below runs out of frames.
        engine::Prefs::SetInt("LevelOnCurrent", level);
        ArriveRemoteStore();
        Boot();
        ASSERT_TRUE(RunUntilWorld(scene));
    }
    // Looks the manager up on each call because a reload replaces it; a reference kept from before
    // a reload would point at the old one.
    GameManager& Manager() { return *GameManager::Instance(); }
    // Compares by identity and at any depth of the stack, so a canvas covered by another one still
    // counts as open.
    bool IsOpen(game::UICanvasElement* canvas) {
        const auto& stack = UICanvasManager::Instance()->CurrentCanvasStack();
        return std::any_of(stack.begin(), stack.end(),
                           [canvas](const auto& open) { return open.Get() == canvas; });
    }
};

TEST_F(GameManagerTest, TouchOutsideTheInterfaceStartsPlayAndOneOverItDoesNot) {
    BootInto(0, "Harbour Day 1");
    UICanvasManager& canvases = *UICanvasManager::Instance();
    EXPECT_TRUE(IsOpen(canvases.GetCanvasOfType<game::PreGameCanvas>()));
    // Level 0 without the first-level tutorial done: no day panel before play.
    EXPECT_FALSE(IsOpen(canvases.GetCanvasOfType<game::WorldTaskCanvas>()));
    // A screen element along the left edge, 100 pixels wide.
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<engine::Canvas>();
    GameObject* strip = GameObject::Create("Strip");
    strip->GetTransform().SetParent(&panel->GetTransform(), false);
    engine::RectTransform* rect = strip->AddComponent<engine::RectTransform>();
    // Both anchors sit at x 0 and span the full height, so the size delta alone gives the width.
    // With the pivot on the left edge the strip covers x 0 to 100: the tap at 50 lands on it and
    // the tap at 500 misses it.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({100, 0});
    strip->AddComponent<engine::Image>();

    Tap(50.0f, 400.0f);
    EXPECT_EQ(Manager().CurrentGameState, GameManager::GameState::PreGame);
    Tap(500.0f, 400.0f);
    EXPECT_EQ(Manager().CurrentGameState, GameManager::GameState::InGame);
    EXPECT_FALSE(IsOpen(canvases.GetCanvasOfType<game::PreGameCanvas>()));
    // The pre-game screen goes once its closing clip has played.
    EXPECT_TRUE(RunUntil(
        [&] { return !canvases.GetCanvasOfType<game::PreGameCanvas>()->GetGameObject().ActiveSelf(); }, 60));
    EXPECT_TRUE(IsOpen(canvases.GetCanvasOfType<game::UnlockBuildingCanvas>()));
    EXPECT_TRUE(IsOpen(canvases.GetCanvasOfType<game::UpgradeRVCanvas>()));
    // The design event counts levels from 0 and the progression event from 1, so the same start is
    // reported as Start:0 and as level_1.
    EXPECT_EQ(DesignEventCount("Start:0"), 1);
    ASSERT_FALSE(engine::AnalyticsService::ProgressionEvents().empty());
    EXPECT_EQ(engine::AnalyticsService::ProgressionEvents().back().status, engine::ProgressionStatus::Start);
    EXPECT_EQ(engine::AnalyticsService::ProgressionEvents().back().progression01, "level_1");
}

// The tap lands when a game manager already exists but the loader does too. It must neither start
// play nor be kept for later, so the world still arrives in its pre-game state with no start
// reported.
TEST_F(GameManagerTest, TouchWhileTheLoadingSceneExistsIsIgnored) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameManager::HasInstance(); }));
    // Guards the premise: if the loader were already gone, the tap would rightly start play and
    // the test would prove nothing.
    ASSERT_TRUE(SceneLoadManager::HasInstance());
    Tap(500.0f, 400.0f);
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(GameManager::Instance()->CurrentGameState, GameManager::GameState::PreGame);
    EXPECT_EQ(DesignEventCount("Start:0"), 0);
}

// A sequence of pause calls with the time scale and pause state expected after the last one. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct PauseCase {
    const char* name;
    std::vector<std::pair<char, char>> steps; // ('+' or '-', owner)
    float timeScale;
    bool paused;
};

class PauseStackTest : public GameManagerTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseStackTest, TimeStopsWhileAnyOwnerIsRegistered) {
    BootInto(0, "Harbour Day 1");
    // Starts from a scale that no case expects. A result of 1 then shows that the manager wrote
    // it, even for a removal on an empty stack.
    engine::Time::SetTimeScale(0.5f);
    const int owners[2] = {1, 2};
    for (auto [op, owner] : GetParam().steps) {
        // An owner is known by its address alone: 'A' maps to the first array element and 'B' to
        // the second, and the numbers stored there play no part.
        const void* who = &owners[owner - 'A'];
        if (op == '+') {
            Manager().AddPause(who);
        } else {
            Manager().RemovePause(who);
        }
    }
    EXPECT_EQ(engine::Time::TimeScale(), GetParam().timeScale);
    EXPECT_EQ(Manager().IsPaused(), GetParam().paused);
}

// Registrations are counted one by one: an owner added twice must be removed twice before time
// runs again. Removing an owner that is not registered leaves the others' pauses in force.
INSTANTIATE_TEST_SUITE_P(
    Steps, PauseStackTest,
    ::testing::Values(
        PauseCase{"OneOwner", {{'+', 'A'}}, 0.0f, true},
        PauseCase{"AddedAndRemoved", {{'+', 'A'}, {'-', 'A'}}, 1.0f, false},
        PauseCase{"AddedTwiceRemovedOnce", {{'+', 'A'}, {'+', 'A'}, {'-', 'A'}}, 0.0f, true},
        PauseCase{"AddedTwiceRemovedTwice", {{'+', 'A'}, {'+', 'A'}, {'-', 'A'}, {'-', 'A'}}, 1.0f, false},
        PauseCase{"RemovalOnAnEmptyStack", {{'-', 'A'}}, 1.0f, false},
        PauseCase{"OtherOwnerStillPauses", {{'+', 'A'}, {'+', 'B'}, {'-', 'A'}}, 0.0f, true},
        PauseCase{"RemovingAnAbsentOwner", {{'+', 'A'}, {'-', 'B'}}, 0.0f, true}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// The level that is won, the level stored afterwards and the scene in which the first one is
// played.
struct WinCase {
    int level;
    int next;
    const char* scene;
};

class WinGameTest : public GameManagerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinGameTest, AdvancesTheLevelSkippingOneAndDeletesTheLevelKeys) {
    const WinCase& c = GetParam();
    BootInto(c.level, c.scene);
    // The keys are written first so that their absence after the win shows a deletion and not
    // merely that nobody had set them.
    for (const char* key : {"CurrentTask", "GemBLDGS", "NumVehicleTakenOnLevel"}) {
        engine::Prefs::SetInt(key, 1);
    }
    // Feeds the vehicle event checked below: winning level 2 with this value reports NumRV:2:4.
    engine::Prefs::SetInt("NumRV", 4);
    int wins = 0;
    // Listeners run after the level has advanced, so a handler that reads the current level gets
    // the next one and not the one just won.
    Manager().OnLevelWin.Add([&] {
        ++wins;
        EXPECT_EQ(GameManager::LevelOnCurrent(), c.next);
    });
    Manager().WinGame();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(engine::Prefs::GetInt("LevelOnCurrent"), c.next);
    for (const char* key : {"CurrentTask", "GemBLDGS", "NumVehicleTakenOnLevel"}) {
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    }
    // The events carry the level that was won, although the stored level has already moved on:
    // winning level 0 reports Win:0 while the prefs hold 2.
    EXPECT_EQ(DesignEventCount("Win:" + std::to_string(c.level)), 1);
    EXPECT_EQ(DesignEventCount("NumRV:" + std::to_string(c.level) + ":4"), 1);
    ASSERT_FALSE(engine::AnalyticsService::ProgressionEvents().empty());
    EXPECT_EQ(engine::AnalyticsService::ProgressionEvents().back().status,
              engine::ProgressionStatus::Complete);
    // Winning does not reload by itself.
    RunFrames(5);
    EXPECT_EQ(scenes.GetSceneByName(SceneLoadManager::kLoadingScene), nullptr);
}

// The first case covers the jump from level 0 over level 1 to level 2; the other two advance by
// one.
INSTANTIATE_TEST_SUITE_P(Levels, WinGameTest,
                         ::testing::Values(WinCase{0, 2, "Harbour Day 1"}, WinCase{2, 3, "Quarry Day 1"},
                                           WinCase{3, 4, "Quarry Day 2"}));

TEST_F(GameManagerTest, AStoredLevelOutOfRangeIsPlayedAsTheNearestAndAWinStaysInRange) {
    for (const int stored : {INT_MAX, -7}) {
        engine::Prefs::SetInt("LevelOnCurrent", stored);
        // The reset makes the manager read the stored level afresh. INT_MAX then comes back as the
        // highest level and -7 as 0, each with one log line naming the stored value.
        GameManager::ResetProcessState();
        EXPECT_EQ(GameManager::LevelOnCurrent(), stored < 0 ? 0 : GameManager::kHighestLevel);
        EXPECT_EQ(
            log.CountContaining("The stored level " + std::to_string(stored) + " is outside 0 to 1000000"),
            1);
    }
    BootInto(0, "Harbour Day 1");
    // At the top of the range a win has no higher level to go to, so the level stays where it is
    // instead of growing past the limit.
    GameManager::SetLevelOnCurrent(GameManager::kHighestLevel);
    Manager().WinGame();
    EXPECT_EQ(GameManager::LevelOnCurrent(), GameManager::kHighestLevel);
}

TEST_F(GameManagerTest, PlaysLevelZeroWinsReloadsAndArrivesInLevelTwo) {
    BootInto(0, "Harbour Day 1");
    Tap(500.0f, 400.0f);
    // Both keys belong to the level being won. They are given values here so that the checks after
    // the win and in the next world can tell leftovers from fresh data.
    engine::Prefs::SetString("CurrentTask", "FindItems");
    engine::Prefs::SetInt("GemBLDGS", 3);
    Manager().WinGame();
    EXPECT_FALSE(engine::Prefs::HasKey("GemBLDGS"));
    Manager().ReloadGame();
    // Taken from unscaled time, which goes on whatever the time scale is while the loader works.
    const float reloadStart = engine::Time::UnscaledTime();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    EXPECT_EQ(scenes.GetSceneByName("Harbour Day 1"), nullptr);
    EXPECT_EQ(GameManager::LevelOnCurrent(), 2);
    EXPECT_FALSE(engine::Prefs::HasKey("CurrentTask"));
    // Level 2's objectives drew three gem buildings anew.
    const std::string gemBuildings = engine::Prefs::GetString("GemBLDGS", "");
    // The names are joined by commas, so two commas mean three buildings. The 3 stored before the
    // win was deleted with its key, so this list was written by the new level.
    EXPECT_EQ(std::count(gemBuildings.begin(), gemBuildings.end(), ','), 2) << gemBuildings;
    EXPECT_FALSE(GameManager::IsReloading());
    // The offer catalogue part runs its full 1.5 s on every load after the first.
    EXPECT_GE(engine::Time::UnscaledTime() - reloadStart, 1.5f);
    // The persistent managers were made once.
    EXPECT_EQ(engine->FindObjectsOfType<game::IAPManager>(true).size(), 1u);
    EXPECT_EQ(Manager().CurrentGameState, GameManager::GameState::PreGame);
    // Level 2 shows the day panel before play.
    EXPECT_TRUE(IsOpen(UICanvasManager::Instance()->GetCanvasOfType<game::WorldTaskCanvas>()));

    // Winning level 2 leads to the world's second day, loaded without the world map.
    Manager().WinGame();
    Manager().ReloadGame();
    // Stops as soon as the loader has initialised and while it still exists, since the map has to
    // be looked at before the loading scene goes.
    ASSERT_TRUE(RunUntil([] {
        return SceneLoadManager::Instance() != nullptr && SceneLoadManager::Instance()->HasInitialized;
    }));
    EXPECT_FALSE(game::MapController::Instance()->IsBuilt());
    ASSERT_TRUE(RunUntilWorld("Quarry Day 2"));
    EXPECT_FALSE(SceneLoadManager::IsDoingDay2());
}

TEST_F(GameManagerTest, ReloadTwiceInARowReloadsOnce) {
    BootInto(0, "Harbour Day 1");
    int loadingScenes = 0;
    // Added once the first world has settled, so the loading scene of the boot itself is not
    // counted.
    scenes.SceneLoaded.Add([&](engine::Scene& scene, engine::LoadSceneMode) {
        loadingScenes += scene.Name() == SceneLoadManager::kLoadingScene ? 1 : 0;
    });
    // The second call comes before any frame has run, when the first reload has only been asked
    // for. One loading scene and no complaint about a second singleton show that it had no effect.
    Manager().ReloadGame();
    Manager().ReloadGame();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(loadingScenes, 1);
    EXPECT_EQ(log.Count("Tried to create a second instance of this singleton!"), 0);
}

TEST_F(GameManagerTest, AReloadAskedUnderTheLoadingScreenIsRefusedAndTheWorldLoadsOnce) {
    engine::Prefs::SetInt("LevelOnCurrent", 0);
    ArriveRemoteStore();
    Boot();
    // Boot has already loaded its own loading scene by now, so the count covers only the loads
    // that a reload would add.
    int loadingScenes = 0;
    scenes.SceneLoaded.Add([&](engine::Scene& scene, engine::LoadSceneMode) {
        loadingScenes += scene.Name() == SceneLoadManager::kLoadingScene ? 1 : 0;
    });
    // The world's manager exists while the loader still covers it, with no reload under way.
    ASSERT_TRUE(
        RunUntil([] { return GameManager::Instance() != nullptr && SceneLoadManager::HasInstance(); }));
    ASSERT_FALSE(GameManager::IsReloading());
    Manager().ReloadGame();
    // This way out is refused by the same check and with the same message as a plain reload, which
    // is why the log holds two. A refused request must not leave the building zone flag set
    // either, or the next load would go to the wrong place.
    Manager().TransitionToBuildingZone();
    EXPECT_EQ(log.Count("ReloadGame refused: the loading screen is still up"), 2);
    EXPECT_FALSE(SceneLoadManager::TransitionToBuildingZone());
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(loadingScenes, 0);
    // Once the world runs, a reload goes through, and a second one while it runs is refused.
    Manager().ReloadGame();
    Manager().ReloadGame();
    // The wording tells the two refusals apart: this one is for a reload already running, the
    // earlier one for a loading screen still up.
    EXPECT_EQ(log.Count("ReloadGame refused: a reload is already under way"), 1);
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(loadingScenes, 1);
}

TEST_F(GameManagerTest, TheLevelObjectivesSetThePreGameScreenUpWithTheLoadersWorlds) {
    BootInto(2, "Quarry Day 1");
    auto* screen = UICanvasManager::Instance()->GetCanvasOfType<game::PreGameCanvas>();
    ASSERT_TRUE(IsOpen(screen));
    const game::ScriptableGameWorld* current = SceneLoadManager::CurrentGameWorld();
    const game::ScriptableGameWorld* next = SceneLoadManager::NextGameWorld();
    ASSERT_TRUE(current != nullptr && next != nullptr);
    // Without this check two missing sprites would compare equal below and the test would pass
    // with nothing on the screen.
    ASSERT_NE(current->DisplaySprite, nullptr);
    EXPECT_EQ(screen->dayOnImage->GetSprite(), current->DisplaySprite);
    EXPECT_EQ(screen->dayNextImage->GetSprite(), next->DisplaySprite);
    // Set up while the screen was still off, it shows its day markers once open.
    EXPECT_TRUE(screen->day1Animator->GetBool("Active"));
    EXPECT_FALSE(screen->day2Animator->GetBool("Active"));
    EXPECT_EQ(screen->cityDisplayText->GetText(), "City 2");
}

// A pause holds the time scale at 0, and a load that waited on scaled time would never end. The
// lower limit of 600 frames makes such a hang fail early.
TEST_F(GameManagerTest, ReloadDoesNotHangWhileAPauseOwnerIsRegistered) {
    BootInto(0, "Harbour Day 1");
    const int owner = 0;
    Manager().AddPause(&owner);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    Manager().ReloadGame();
    EXPECT_TRUE(RunUntilWorld("Harbour Day 1", 600));
    // The owner never takes its pause back, yet the new world has to start with time running.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, LevelStartIsReportedOncePerLevelAcrossAReload) {
    BootInto(2, "Quarry Day 1");
    Tap(500.0f, 400.0f);
    // The level is reloaded without a win, so the second tap starts level 2 again. That start must
    // not be reported a second time.
    Manager().ReloadGame();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    Tap(500.0f, 400.0f);
    EXPECT_EQ(Manager().CurrentGameState, GameManager::GameState::InGame);
    EXPECT_EQ(DesignEventCount("Start:2"), 1);
    // The level whose start was reported is kept in the prefs, where it outlives the manager that
    // reported it.
    EXPECT_EQ(engine::Prefs::GetInt("StartLevelOn"), 2);
}

TEST_F(GameManagerTest, PlayTimeIsReportedAtWholeMinutes) {
    // The stored times are cut down to whole minutes when the game starts: 150 s becomes 120 and
    // 59 s becomes 0.
    engine::Prefs::SetFloat("Playtime", 150.0f);
    engine::Prefs::SetFloat("PlaytimeRegular", 59.0f);
    BootInto(0, "Harbour Day 1");
    EXPECT_NEAR(GameManager::CurrentPlaytime(), 120.0f, 0.1f);
    EXPECT_NEAR(GameManager::CurrentPlaytimeRegular(), 0.0f, 0.1f);
    // Play time runs on while the game is paused.
    const int owner = 0;
    Manager().AddPause(&owner);
    // Frames of 0.25 s take about 238 steps from 120 s to 179.5 s, well within the limit. Stopping
    // just short of 180 s lets the next line show that the third minute has not been reported
    // early.
    ASSERT_TRUE(RunUntil([] { return GameManager::CurrentPlaytime() >= 179.5f; }, 1000, 0.25f));
    EXPECT_EQ(DesignEventCount("PlaytimeReached:3"), 0);
    ASSERT_TRUE(RunUntil([] { return DesignEventCount("PlaytimeReached:3") == 1; }, 8, 0.25f));
    // The frame that crosses the minute can overshoot it by up to its own 0.25 s, hence the
    // tolerance of 0.3.
    EXPECT_NEAR(engine::Prefs::GetFloat("Playtime"), 180.0f, 0.3f);
    // Regular play time began at 0 and ran through the same 60 s, so it reaches its first minute
    // together with the third minute of the total.
    EXPECT_EQ(DesignEventCount("PlaytimeReg:1"), 1);
    EXPECT_EQ(DesignEventCount("PlaytimeCon:1"), 0);
    // 260 frames of 0.25 s are 65 s, which takes the total to about 245 s: past the fourth minute
    // but short of the fifth.
    RunFrames(260, 0.25f); // past 240 s
    EXPECT_EQ(DesignEventCount("PlaytimeReached:3"), 1);
    EXPECT_EQ(DesignEventCount("PlaytimeReached:4"), 1);
}

TEST_F(GameManagerTest, ReachabilityIsReportedFirstThenOnlyOnChange) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    BootInto(0, "Harbour Day 1");
    RunFrames(1);
    EXPECT_EQ(DesignEventCount("NetworkReachability: Unreachable"), 1);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    RunFrames(200); // 3.3 s: not checked yet
    EXPECT_EQ(DesignEventCount("NetworkReachability: Reachable"), 0);
    // Brings the wait to 260 frames, about 4.3 s, by which time the next check has taken place.
    RunFrames(60);
    EXPECT_EQ(DesignEventCount("NetworkReachability: Reachable"), 1);
    // Moving from the carrier network to a local one counts as a change even though both are
    // reported with the same text, so the count goes up to 2. The later wait without a change
    // leaves it there.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RunFrames(250);
    EXPECT_EQ(DesignEventCount("NetworkReachability: Reachable"), 2);
    RunFrames(250);
    EXPECT_EQ(DesignEventCount("NetworkReachability: Reachable"), 2);
}

TEST_F(GameManagerTest, KitStartIsReportedOncePerProcess) {
    engine::Prefs::SetInt("LevelOnCurrent", 0);
    // Boots before any remote values arrive, so the kit is still uninitialised when the world
    // settles and there is nothing to report yet.
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1")) << "the loader goes on without the remote store";
    RunFrames(3);
    EXPECT_EQ(DesignEventCount("TarvikQuill_Initialized"), 0);
    ArriveRemoteStore();
    ASSERT_TRUE(RunUntil([] { return TarvikGames::TarvikQuill::Bridge().IsInitialized(); }));
    RunFrames(1);
    // The reload brings a new manager that finds the kit already initialised. The count must stay
    // at 1, so the report cannot depend on the manager's own state.
    Manager().ReloadGame();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    RunFrames(3);
    EXPECT_EQ(DesignEventCount("TarvikQuill_Initialized"), 1);
}

TEST_F(GameManagerTest, ActivatingALevelAfterTheFirstAsksForTheReviewOnce) {
    engine::Prefs::SetFloat("PlaytimeConstruction", 20.0f);
    BootInto(0, "Harbour Day 1");
    UICanvasManager* canvases = UICanvasManager::Instance();
    EXPECT_EQ(engine::Review::RequestCount(), 0);
    EXPECT_FALSE(canvases->GetCanvasOfType<game::ThankYouCanvasController>()->GetGameObject().ActiveSelf());
    Manager().WinGame();
    Manager().ReloadGame();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    RunFrames(1);
    EXPECT_EQ(engine::Review::RequestCount(), 1);
    // The request leaves a mark in the prefs, and the direct check at the end of the test then
    // finds nothing more to ask.
    EXPECT_EQ(engine::Prefs::GetInt("AskedForRating"), 1);
    // The canvas manager is fetched again because the pointer taken at the start belongs to the
    // world that the reload removed.
    EXPECT_TRUE(UICanvasManager::Instance()
                    ->GetCanvasOfType<game::ThankYouCanvasController>()
                    ->GetGameObject()
                    .ActiveSelf())
        << "the thank-you screen is asked for once a later level is active";
    EXPECT_FALSE(Manager().CheckRateMe());
}

TEST_F(GameManagerTest, SecondManagerDestroysItself) {
    BootInto(0, "Harbour Day 1");
    engine::GameObject* second = engine::GameObject::Create("Second");
    // The duplicate is noticed as soon as the component is added, so the log line is there at
    // once. The object itself is counted only after a frame, when its destruction has gone
    // through.
    second->AddComponent<GameManager>();
    EXPECT_EQ(log.Count("Instance of this singleton already exists! New: Second | Existing: GameManager"), 1);
    RunFrames(1);
    EXPECT_EQ(engine->FindObjectsOfType<GameManager>(true).size(), 1u);
}

TEST_F(GameManagerTest, LevelValueIsClampedToTheTable) {
    BootInto(0, "Harbour Day 1");
    // Asking for -1 means the current level. Level 40 gets the last entry of the table, while -5
    // is no such request and is clamped to the first entry.
    GameManager::SetLevelOnCurrent(40);
    EXPECT_EQ(Manager().GetLevelValue(-1), Manager().TotalLevelValue.back());
    EXPECT_EQ(Manager().GetLevelValue(-5), Manager().TotalLevelValue.front());
    EXPECT_EQ(Manager().GetLevelValue(1), Manager().TotalLevelValue[1]);
}

TEST_F(GameManagerTest, DevelopmentDiagnosticsReportTheLevelsStructuresAndChunks) {
    BootInto(3, "Quarry Day 2"); // buildings and wide blocks
    int structures = 0;
    int buildings = 0;
    for (const game::DestructableStructureController* structure :
         engine->FindObjectsOfType<game::DestructableStructureController>(true)) {
        ++structures;
        buildings += structure->IsBuilding ? 1 : 0;
    }
    // The two checks make sure the filter matters: with no buildings, or with nothing else, both
    // passes of the loop would expect the same numbers.
    ASSERT_GT(buildings, 0);
    ASSERT_LT(buildings, structures) << "the level also has structures that are not buildings";
    for (bool onlyBuildings : {false, true}) {
        log.Clear();
        Manager().PrintAllWrenchLevels(onlyBuildings);
        EXPECT_EQ(log.CountContaining("Wrench Level "), onlyBuildings ? buildings : structures);
        Manager().CalculateAllPieceDistances(onlyBuildings);
        EXPECT_EQ(log.CountContaining("Average Distance "), 1);
        EXPECT_EQ(log.CountContaining(" | Min Distance "), 1);

        // A line from each chunk measured to its target, from green when near to red at the farthest.
        int measured = 0;
        for (const game::FallingBuildingPiece* piece :
             engine->FindObjectsOfType<game::FallingBuildingPiece>(true)) {
            const game::DestructableStructureController* structure = piece->ParentStructure();
            // The whole condition before the question mark decides. Without the filter each chunk
            // counts, even one with no parent structure; with it, only chunks whose structure is a
            // building do.
            measured += !onlyBuildings || (structure != nullptr && structure->IsBuilding) ? 1 : 0;
        }
        const std::vector<engine::DebugLine>& lines = engine->GetService<engine::DebugLines>().Current();
        ASSERT_EQ(static_cast<int>(lines.size()), measured);
        float farthest = 0.0f;
        for (const engine::DebugLine& line : lines) {
            farthest = std::max(farthest, engine::Vector3::Distance(line.start, line.end));
        }
        int red = 0;
        for (const engine::DebugLine& line : lines) {
            // The share of the longest line sets the colour: a line half as long as the longest
            // has red 0.5 and green 0.5, and the longest itself is pure red.
            const float t = engine::Vector3::Distance(line.start, line.end) / farthest;
            EXPECT_NEAR(line.color.r, t, 1e-4f);
            EXPECT_NEAR(line.color.g, 1.0f - t, 1e-4f);
            red += line.color == engine::Color::Red() ? 1 : 0;
        }
        EXPECT_GE(red, 1);
        // They are gone after their ten seconds.
        RunFrames(601);
        EXPECT_TRUE(engine->GetService<engine::DebugLines>().Current().empty());
    }
}

/// A game manager without the loading scene, with the magnet panel registered.
class MagnetTest : public game_fixtures::GameTest {
protected:
    // Components added to an active object wake at once, so the canvas registry and the manager
    // are each filled in on an inactive object and switched on afterwards. Woken earlier, they
    // would find an empty canvas list and no trigger structure.
    MagnetTest() {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvases");
        engine::GameObject* panelObject = engine::GameObject::Create("UpgradeRVCanvas");
        panel = panelObject->AddComponent<game::UpgradeRVCanvas>();
        panel->magnetPrefab = &magnetButton;
        canvasObject->SetActive(false);
        UICanvasManager* canvases = canvasObject->AddComponent<UICanvasManager>();
        canvases->allCanvases.emplace_back(panel);
        canvasObject->SetActive(true);
        structure =
            engine::GameObject::Create("Tower")->AddComponent<game::DestructableStructureController>();
        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GameManager>();
        manager->MagnetTriggerStructure = structure;
        managerObject->SetActive(true);
    }
    // Adding a chunk can itself bring up an offer, with no separate call to check for one.
    void AddPieces(int count) {
        for (int i = 0; i < count; ++i) {
            manager->AddFallingPiece(
                engine::GameObject::Create("Chunk")->AddComponent<game::FallingBuildingPiece>());
        }
    }
    /// Offers made so far: each offer's button is taken away at once, so the next can show.
    int MagnetOffers() {
        // The result is a running total, and two calls in a row count an offer once because the
        // button is gone after the first. Call it after each step that may bring an offer.
        if (engine::GameObject* button = panel->MagnetPowerupCurrent()) {
            ++magnetOffers;
            engine::Object::DestroyImmediate(button);
        }
        return magnetOffers;
    }

    engine::Template magnetButton{"templates/MagnetButton",
                                  engine::Json::parse(R"({"name": "MagnetButton"})")};
    game::UpgradeRVCanvas* panel = nullptr;
    game::DestructableStructureController* structure = nullptr;
    GameManager* manager = nullptr;
    int magnetOffers = 0;
};

TEST_F(MagnetTest, OfferNeedsMoreThan300ChunksAndWaits45Seconds) {
    structure->IsBuildingDestroyed = true;
    AddPieces(300);
    // 46 frames of a third of a second are about 15.3 s, just past the countdown. Only the chunk
    // count still holds the offer back: 300 is not enough, the 301st brings it.
    RunFrames(46, 1.0f / 3.0f); // the first 15 s countdown
    manager->CheckForMagnet();
    EXPECT_EQ(MagnetOffers(), 0);
    AddPieces(1);
    EXPECT_EQ(MagnetOffers(), 1);
    AddPieces(1);
    // 132 frames make 44 s, one short of the wait between offers. The six frames further down add
    // 2 s and take it to 46.
    RunFrames(3 * 44, 1.0f / 3.0f);
    manager->CheckForMagnet();
    EXPECT_EQ(MagnetOffers(), 1);
    RunFrames(6, 1.0f / 3.0f);
    manager->CheckForMagnet();
    EXPECT_EQ(MagnetOffers(), 2);
}

TEST_F(MagnetTest, FreeMagnetWaitsForItsTriggerStructure) {
    // The countdown and the chunk count are both satisfied first, so the undestroyed structure is
    // the only thing left to hold the offer back.
    RunFrames(46, 1.0f / 3.0f);
    AddPieces(301);
    EXPECT_EQ(MagnetOffers(), 0);
    structure->IsBuildingDestroyed = true;
    manager->CheckForMagnet();
    EXPECT_EQ(MagnetOffers(), 1);
}

TEST_F(MagnetTest, CountdownStopsWhileTheGameIsPaused) {
    structure->IsBuildingDestroyed = true;
    RunFrames(1); // the manager's start runs time again
    const int owner = 0;
    manager->AddPause(&owner);
    // 60 frames of a third of a second are 20 s, more than the 15 s countdown needs, so the
    // missing offer shows that paused time does not count.
    RunFrames(60, 1.0f / 3.0f);
    AddPieces(301);
    EXPECT_EQ(MagnetOffers(), 0);
}

} // namespace
