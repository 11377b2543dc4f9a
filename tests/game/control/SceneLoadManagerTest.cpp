/*
 * Steps the game's start and reloads frame by frame and checks how the loader picks a world and
 * hands over to it. Tests let the remote store arrive, fail or stay away around the call to Boot,
 * then run frames until a condition holds. The loader waits for the remote values, takes a scene
 * from the level and layout or from an override, loads it with its roots switched off, and goes
 * away once the map step hands over. The loaded flag and the chosen scene are static, so they can
 * be read after the loader is gone.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/Prefs.h"
#include "game/control/DailyRewardsManager.h"
#include "game/control/IAPManager.h"
#include "game/control/MapController.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/WorldMetaController.h"
#include "game/control/resources/PhysicsMeshBaker.h"
#include "game/control/resources/ResourceManager.h"
#include "game/gameplay/StructureColliderCube.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::GameManager;
using game::SceneLoadManager;

class SceneLoadTest : public game_fixtures::GameTest {};

// A stored level and a remote layout, with the scene they should open. In layout 0, levels 2 and 3
// are Quarry's two days and level 4 starts over at Harbour; layout 1 puts Quarry first. Layouts
// out of range are clamped, so 7 acts as 1 and -2 as 0.
struct BootCase {
    const char* name;
    int level;
    int levelOrder;
    const char* scene;
    const char* nextWorldDay1;
};

class BootTest : public game_fixtures::GameTest, public ::testing::WithParamInterface<BootCase> {};

TEST_P(BootTest, OpensTheWorldAndDayOfTheLevel) {
    const BootCase& c = GetParam();
    // Both the level and the layout are in place before Boot, so the loader does not have to run
    // out its wait.
    engine::Prefs::SetInt("LevelOnCurrent", c.level);
    ArriveRemoteStore({{"I_LEVEL_ORDER", c.levelOrder}});
    Boot();
    ASSERT_TRUE(RunUntilWorld(c.scene));
    EXPECT_EQ(SceneLoadManager::CurrentGameScene().SceneName, c.scene);
    EXPECT_EQ(SceneLoadManager::NextGameWorld()->SceneDay1.SceneName, c.nextWorldDay1);
    EXPECT_EQ(scenes.GetSceneByName(SceneLoadManager::kLoadingScene), nullptr);
    EXPECT_EQ(GameManager::Instance()->GetGameObject().GetScene()->Name(), c.scene);
    // The world's roots are on again; the one the scene itself switched off and the pools' waiting
    // instances stay off.
    std::set<std::string> pooled;
    // Waiting instances are recognised by the name of their prefab's root; without a resource
    // manager the set stays empty.
    if (game::ResourceManager* resources = game::ResourceManager::Instance()) {
        for (const game::ResourceManager::Pool& pool : resources->pools) {
            pooled.insert(pool.prefab->Root().value("name", ""));
        }
    }
    for (engine::GameObject* root : scenes.GetActiveScene().GetRootGameObjects()) {
        // The comparison works both ways: an ordinary root must be on, and a pooled one or Night
        // Props must be off.
        EXPECT_EQ(root->ActiveSelf(), root->Name() != "Night Props" && pooled.count(root->Name()) == 0)
            << root->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BootTest,
    ::testing::Values(BootCase{"Level0", 0, 0, "Harbour Day 1", "Quarry Day 1"},
                      BootCase{"Level2", 2, 0, "Quarry Day 1", "Harbour Day 1"},
                      BootCase{"Level3", 3, 0, "Quarry Day 2", "Harbour Day 1"},
                      BootCase{"Level4WrapsToTheFirstWorld", 4, 0, "Harbour Day 1", "Quarry Day 1"},
                      BootCase{"SecondLayoutLevel0", 0, 1, "Quarry Day 1", "Harbour Day 1"},
                      BootCase{"SecondLayoutLevel2", 2, 1, "Harbour Day 1", "Quarry Day 1"},
                      BootCase{"LayoutAboveTheListClamped", 0, 7, "Quarry Day 1", "Harbour Day 1"},
                      BootCase{"NegativeLayoutClamped", 0, -2, "Harbour Day 1", "Quarry Day 1"}),
    [](const ::testing::TestParamInfo<BootCase>& info) { return std::string(info.param.name); });

TEST_F(SceneLoadTest, RemoteStoreArrivingLateStillChoosesTheLayout) {
    Boot();
    RunFrames(30); // half a second
    EXPECT_FALSE(SceneLoadManager::Instance()->HasInitialized);
    ArriveRemoteStore({{"I_LEVEL_ORDER", 1}, {"I_BREAK_SPEED_CONFIG", 1}});
    RunFrames(1);
    EXPECT_TRUE(SceneLoadManager::Instance()->HasInitialized);
    EXPECT_EQ(game::StructureColliderCube::BreakSpeedConfig(), 1);
    EXPECT_TRUE(RunUntilWorld("Quarry Day 1"));
}

TEST_F(SceneLoadTest, RemoteStoreNeverArrivingTimesOutAfterOneAndAHalfSeconds) {
    Boot();
    // At 60 frames a second, 85 frames are about 1.42 s and ten more make 1.58 s, so the two
    // checks lie on either side of 1.5 s.
    RunFrames(85);
    EXPECT_FALSE(SceneLoadManager::Instance()->HasInitialized);
    RunFrames(10);
    EXPECT_TRUE(SceneLoadManager::Instance()->HasInitialized);
    EXPECT_TRUE(RunUntilWorld("Harbour Day 1"));
    // The fallback to the first layout must not come from reading the value too early, which would
    // log this message.
    EXPECT_EQ(
        log.Count("You're trying to access I_LEVEL_ORDER Variantry value before Variantry is initialised."),
        0);
    // Arriving after the time-out, the store no longer changes the layout, but the break tuning follows it.
    ArriveRemoteStore({{"I_LEVEL_ORDER", 1}, {"I_BREAK_SPEED_CONFIG", 9}});
    // The 9 sent above comes out as 2, so the value is clamped on this late path as well.
    EXPECT_EQ(game::StructureColliderCube::BreakSpeedConfig(), 2);
    EXPECT_EQ(SceneLoadManager::CurrentGameScene().SceneName, "Harbour Day 1");
}

// Whether the fetch failed before the loader began to wait, else while it waits.
class FetchFailureTest : public game_fixtures::GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FetchFailureTest, AFailedFetchEndsTheWaitForTheRemoteStoreAtOnce) {
    if (GetParam()) {
        // This fails an attempt before Boot has started the loader, and the frame gives the
        // failure time to be handled.
        variantry->FailAttempt();
        RunFrames(1);
    }
    Boot();
    RunFrames(5);
    // Both cases fail an attempt here, the second one for BeforeTheWait. With the two frames
    // below, that is seven frames after Boot, about 0.12 s.
    variantry->FailAttempt();
    RunFrames(2);
    EXPECT_TRUE(SceneLoadManager::Instance()->HasInitialized) << "well before the 1.5 s run out";
    EXPECT_TRUE(RunUntilWorld("Harbour Day 1"));
    // Values arriving later still tune the hit cubes, as after a time-out, and leave the layout.
    ArriveRemoteStore({{"I_LEVEL_ORDER", 1}, {"I_BREAK_SPEED_CONFIG", 1}});
    EXPECT_EQ(game::StructureColliderCube::BreakSpeedConfig(), 1);
    EXPECT_EQ(SceneLoadManager::CurrentGameScene().SceneName, "Harbour Day 1");
}

INSTANTIATE_TEST_SUITE_P(WhenTheFetchFails, FetchFailureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BeforeTheWait" : "DuringTheWait");
                         });

TEST_F(SceneLoadTest, WorldActivationIsHeldUntilEveryOtherPartIsComplete) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    GameManager::Instance()->WinGame();
    GameManager::Instance()->ReloadGame();
    const float reloadStart = engine::Time::UnscaledTime();
    // The previous load's flag stands until the new loader starts its load.
    ASSERT_TRUE(
        RunUntil([] { return SceneLoadManager::HasInstance() && !SceneLoadManager::IsEnvironmentLoaded(); }));
    float highest = 0.0f;
    // The bound of 400 frames, over six seconds, turns a load that hangs into a failed check
    // instead of an endless loop.
    int frames = 0;
    // A reload does not hear from the catalogue again: its part runs its full 1.5 s while the world load
    // waits at 0.9.
    while (!SceneLoadManager::IsEnvironmentLoaded() && frames < 400) {
        RunFrames(1);
        ++frames;
        // The loader may be absent while scenes change, and progress is sampled just while the new
        // world's scene is not yet there.
        if (SceneLoadManager* loader = SceneLoadManager::Instance()) {
            if (scenes.GetSceneByName("Quarry Day 1") == nullptr) {
                highest = std::max(highest, loader->CurrentTotalLoadProgress);
                if (loader->CurrentLoad && engine::Time::UnscaledTime() - reloadStart < 1.4f) {
                    EXPECT_EQ(scenes.GetSceneByName("Quarry Day 1"), nullptr);
                }
            }
        }
    }
    EXPECT_TRUE(SceneLoadManager::IsEnvironmentLoaded());
    EXPECT_GE(engine::Time::UnscaledTime() - reloadStart, 1.5f);
    // With the world load held at 0.9 the total stops at 0.98, short of 1; the small term allows
    // for float rounding.
    EXPECT_LE(highest, 0.98f + 1e-5f);
    // The lower bound shows that the other parts had all but finished, and it fails if no progress
    // was sampled, since highest would still be 0.
    EXPECT_GT(highest, 0.95f);
}

TEST_F(SceneLoadTest, FirstBootFindsTheCatalogueReadyAndActivatesAtOnce) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntil([] { return SceneLoadManager::IsEnvironmentLoaded(); }));
    // Well under the 1.5 s the catalogue part may take, so the products were there already.
    EXPECT_LT(engine::Time::UnscaledTime(), 0.5f);
    ASSERT_NE(game::IAPManager::Instance(), nullptr);
    EXPECT_TRUE(game::IAPManager::Instance()->ProductsReceived());
    // The world ran its 10 frames and had its roots switched off; the map step then hands over.
    EXPECT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(game::IAPManager::Instance()->GetGameObject().GetScene(), &engine->PersistentScene());

    // A second manager destroys itself; the first keeps its flag.
    game::IAPManager* first = game::IAPManager::Instance();
    engine::GameObject::Create("Second IAPManager")->AddComponent<game::IAPManager>();
    EXPECT_EQ(
        log.Count("Instance of this singleton already exists! New: Second IAPManager | Existing: IAPManager"),
        1);
    // Destruction takes effect with the frame, so the second manager can be counted as gone after
    // it.
    RunFrames(1);
    EXPECT_EQ(engine->FindObjectsOfType<game::IAPManager>(true).size(), 1u);
    EXPECT_EQ(game::IAPManager::Instance(), first);
    EXPECT_TRUE(first->ProductsReceived());
}

TEST_F(SceneLoadTest, TheTimerRegistryAndDailyRewardsArePersistentManagers) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    game::WorldMetaController* registry = game::WorldMetaController::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->GetGameObject().GetScene(), &engine->PersistentScene());
    EXPECT_EQ(registry->TotalIdleIncomeCapacity(), 10000.0f);
    std::shared_ptr<game::IndividualTimer> timer;
    ASSERT_TRUE(registry->TryGetTimer("DailyRewardTimer", timer));
    ASSERT_NE(game::DailyRewardsManager::Instance(), nullptr);
    // Comparing the shared pointers shows that the rewards use the registry's own timer and not a
    // second one.
    EXPECT_EQ(game::DailyRewardsManager::Instance()->Timer(), timer);
    ASSERT_TRUE(game::PhysicsMeshBaker::HasInstance());
    EXPECT_EQ(game::PhysicsMeshBaker::Instance()->GetGameObject().GetScene(), &engine->PersistentScene());
}

TEST_F(SceneLoadTest, RestartLevelDropsTheHeldWorldAndLoadsAgainFromTheLoadingScene) {
    ArriveRemoteStore();
    Boot();
    // This stops between activation and the hand-over: the world is loaded while the loader still
    // lives.
    ASSERT_TRUE(
        RunUntil([] { return SceneLoadManager::HasInstance() && SceneLoadManager::IsEnvironmentLoaded(); }));
    // A Ref turns false once its object is destroyed, which the checks below depend on; a raw
    // pointer would show nothing.
    const engine::Ref<SceneLoadManager> loader = SceneLoadManager::Instance();
    const engine::Ref<GameManager> held = GameManager::Instance();
    ASSERT_TRUE(held);
    loader->RestartLevel();
    ASSERT_TRUE(RunUntil([&] { return !loader; }, 120));
    EXPECT_FALSE(held) << "the held world went with it";
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    // One scene means that neither the loading scene nor the dropped world was left behind.
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(SceneLoadTest, RootsAreOffBetweenActivationAndTheMapHandOver) {
    ArriveRemoteStore();
    Boot();
    int offFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (SceneLoadManager::IsEnvironmentLoaded() && SceneLoadManager::HasInstance()) {
            ++offFrames;
            EXPECT_FALSE(scenes.GetSceneByName("Harbour Day 1")->GetRootGameObjects()[0]->ActiveSelf());
        }
        return !SceneLoadManager::HasInstance() && SceneLoadManager::IsEnvironmentLoaded();
    }));
    // Without this, the check inside the lambda could pass by never having run.
    EXPECT_GT(offFrames, 0);
}

TEST_F(SceneLoadTest, TheWorldsNavigationMeshIsBuiltOnceItsRootsAreOn) {
    ArriveRemoteStore();
    Boot();
    engine::NavMeshHit hit;
    ASSERT_TRUE(
        RunUntil([&] { return SceneLoadManager::IsEnvironmentLoaded() && SceneLoadManager::HasInstance(); }));
    // Switched off for the map, the world has no mesh yet.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f, engine::NavMesh::kAllAreas));
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_TRUE(engine::NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f, engine::NavMesh::kAllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
}

// The shipped worlds' meshes are baked from the scenes as authored, their structures standing in full,
// so walkers go round a building even while it shows its low-detail form.
TEST_F(SceneLoadTest, AShippedWorldLoadsItsBakedMeshWithItsStructuresAsObstacles) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    // The absence of this message shows that the mesh came from the baked data and was not built
    // at load.
    EXPECT_EQ(log.CountContaining("building the mesh from the scene"), 0);
    engine::NavMeshHit hit;
    // Open ground has to be found first, or the miss at the house could just mean an empty mesh.
    EXPECT_TRUE(engine::NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f, engine::NavMesh::kAllAreas));
    // Where the scene stands "House 1".
    EXPECT_FALSE(engine::NavMesh::SamplePosition({21.2f, 0, 15.9f}, hit, 0.5f, engine::NavMesh::kAllAreas));
}

TEST_F(SceneLoadTest, OverrideSceneIsUsedOnceAndTheConstructionFlagBeatsIt) {
    ArriveRemoteStore();
    SceneLoadManager::SetOverrideScene("Quarry Day 2");
    Boot();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 2"));
    EXPECT_EQ(SceneLoadManager::OverrideScene(), "");

    // Set again so that the override and the construction flag compete for the next load; the flag
    // wins.
    SceneLoadManager::SetOverrideScene("Quarry Day 2");
    GameManager::Instance()->TransitionToBuildingZone();
    ASSERT_TRUE(RunUntilWorld(SceneLoadManager::kBuildingZoneScene));
    EXPECT_EQ(GameManager::Instance()->CurrentGameState, GameManager::GameState::InGame);
    EXPECT_EQ(scenes.GetSceneByName("Quarry Day 2"), nullptr);
}

TEST_F(SceneLoadTest, AWorldThatDoesNotLoadEndsTheLoadingWithItsError) {
    ArriveRemoteStore();
    SceneLoadManager::SetOverrideScene("No Such Scene");
    Boot();
    ASSERT_TRUE(RunUntil([] { return !SceneLoadManager::LoadError().empty(); }, 200));
    EXPECT_EQ(SceneLoadManager::LoadError(), "World scene 'No Such Scene' did not load");
    // The further 200 frames give a repeated report time to show up; the count must stay at 1.
    RunFrames(200);
    EXPECT_EQ(log.Count("World scene 'No Such Scene' did not load"), 1);
    EXPECT_FALSE(SceneLoadManager::IsEnvironmentLoaded());
}

TEST_F(SceneLoadTest, SecondLoaderDestroysItself) {
    Boot();
    engine::GameObject* second = engine::GameObject::Create("Second loader");
    second->AddComponent<SceneLoadManager>();
    EXPECT_EQ(log.Count("Tried to create a second instance of this singleton!"), 1);
    // The log entry comes at once, the removal with this frame, so one loader is counted after it.
    RunFrames(1);
    EXPECT_EQ(engine->FindObjectsOfType<SceneLoadManager>(true).size(), 1u);
}

TEST_F(SceneLoadTest, TargetFrameRateFollowsTheDisplayThenIsCappedByTheWorld) {
    // The display rate is set before Boot, which takes it over as 120; the world then lowers the
    // target to 60 though the display still runs at 120.
    engine::Application::SetDisplayRefreshRate(120);
    ArriveRemoteStore();
    Boot();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 120);
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

} // namespace
