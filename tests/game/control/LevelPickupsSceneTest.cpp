/*
 * Plays real levels through a save and a reload and checks that what was taken or broken stays so.
 * Each test boots the game, waits for its world, changes something in it and asks the game manager
 * to reload. It then waits until the old manager is gone before waiting for the world again, and
 * looks up its objects anew, because pointers into the old scene are no longer valid. Currency,
 * progress and the objects left standing are compared with what was noted before the reload.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/TaskManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/ExplodableItem.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::ObjectiveManager;

class LevelPickupsSceneTest : public game_fixtures::GameTest {
protected:
    // Searches the objective manager's list by object name and gives null when no live wrench has
    // it. Entries may be empty once their wrench is destroyed, hence the check before the name is
    // read. The manager must exist, so call this after the world has loaded.
    static game::CollectableWrench* Wrench(const std::string& name) {
        for (const auto& wrench : ObjectiveManager::Instance()->allWrenches) {
            if (wrench && wrench->Name() == name) {
                return wrench.Get();
            }
        }
        return nullptr;
    }
};

TEST_F(LevelPickupsSceneTest, TheFirstLevelsWrenchAndABrokenCubeStayTakenOnReload) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    ObjectiveManager* objectives = ObjectiveManager::Instance();
    ASSERT_NE(objectives, nullptr);
    ASSERT_NE(game::WorldGameSaveController::Instance(), nullptr);
    EXPECT_EQ(objectives->wrenchTask.DisplayString, "Find 3 wrenches");
    game::CollectableWrench* wrench = Wrench("Wrench 0");
    ASSERT_NE(wrench, nullptr);
    game::GameManager::Instance()->SetGameState(game::GameManager::GameState::InGame);
    game::ScriptableCurrency* wrenches = game::CurrencyManager::Instance()->Wrenches.Get();
    // Gains are measured from this starting value, so the test does not depend on what the player
    // owns at the start.
    const float before = wrenches->Value();

    // The vehicle stops next to the wrench: the collection sphere reaches it and it flies in.
    game::PlayerController::Instance()->GetTransform().SetPosition(wrench->GetTransform().Position() +
                                                                   engine::Vector3(0, 0, -2));
    // The reference turns empty when the wrench is destroyed, which the raw pointer could not
    // tell. The wait below ends at that moment, or fails after 300 frames.
    engine::Ref<game::CollectableWrench> alive(wrench);
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 300));
    EXPECT_FLOAT_EQ(wrenches->Value(), before + 1.0f);
    // One of the three wrenches named in the task text is collected, so the progress is 1/3.
    EXPECT_NEAR(ObjectiveManager::Instance()->TotalWrenchProgress(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NE(engine::Prefs::GetString("SaveString").find('0'), std::string::npos);

    // A cube broken just before the reload: its claim is still waiting when the scene goes.
    game::DestructableStructureController* structure = objectives->allStructures.front().Get();
    ASSERT_NE(structure, nullptr);
    // Count and name are copied now, as the structure itself does not survive the reload.
    const int cubes = structure->CurrentColliders();
    const std::string structureName = structure->Name();
    structure->SetEnabledStatus(true, true, 0.0f); // as when the vehicle comes near
    structure->allColliderCubes.front()->KillThis();
    // A single frame lets the break count towards the progress but leaves its claim unsaved, so
    // the reload has to write the waiting claims itself.
    RunFrames(1);
    const float progress = objectives->TotalProgress();
    EXPECT_GT(progress, 0.0f);

    game::GameManager::Instance()->ReloadGame();
    // Without this wait the next one could be satisfied by the old world, which is still loaded
    // right after the request, and the checks would look at the scene from before the reload.
    ASSERT_TRUE(RunUntil([] { return !game::GameManager::HasInstance(); }, 600));
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(Wrench("Wrench 0"), nullptr) << "taken before: removed at load";
    EXPECT_NE(Wrench("Wrench 1"), nullptr);
    EXPECT_NEAR(ObjectiveManager::Instance()->TotalWrenchProgress(), 1.0f / 3.0f, 1e-5f);
    // Still one more than at the start: the wrench was neither lost nor paid a second time when
    // its claim was applied.
    EXPECT_FLOAT_EQ(game::CurrencyManager::Instance()->Wrenches->Value(), before + 1.0f);
    game::DestructableStructureController* reloaded =
        ObjectiveManager::Instance()->allStructures.front().Get();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->Name(), structureName);
    // Exactly one cube is missing. The full count would mean a lost claim, a lower one that the
    // claim took more than its cube.
    EXPECT_EQ(reloaded->CurrentColliders(), cubes - 1) << "the broken cube stays broken";
    EXPECT_NEAR(ObjectiveManager::Instance()->TotalProgress(), progress, 1e-5f);
    // The log covers both runs of the level, so an error while the old scene is torn down fails
    // the test too.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// One layout of the level order: the name its test gets, the remote value that selects it, and the
// scene expected at level 3.
struct SecondDay {
    const char* layout;
    int order;
    const char* scene;
};

// Inherits the wrench test's fixture for its helpers and adds the layout as the test's parameter.
class SecondDaySceneTest : public LevelPickupsSceneTest, public ::testing::WithParamInterface<SecondDay> {};

// Level 3 of either layout is a second day: it has its objectives over valued structures, its day task, its
// pickups and an item save, so an exploded prop stays gone after a reload.
TEST_P(SecondDaySceneTest, TheSecondDayHasItsTasksPaysForItsStructuresAndKeepsItsClaims) {
    // Has to be stored before the boot, since the game picks the scene to load from it.
    engine::Prefs::SetInt("LevelOnCurrent", 3);
    Boot();
    // The remote values arrive after the boot here, the reverse of the first test, and carry the
    // level order, so the world must be chosen with the order already applied.
    ArriveRemoteStore({{"I_LEVEL_ORDER", GetParam().order}});
    ASSERT_TRUE(RunUntilWorld(GetParam().scene));
    ObjectiveManager* objectives = ObjectiveManager::Instance();
    ASSERT_NE(objectives, nullptr);
    ASSERT_FALSE(objectives->allStructures.empty());
    for (const auto& structure : objectives->allStructures) {
        ASSERT_TRUE(structure);
        // A structure without a value would pay nothing when destroyed.
        EXPECT_GT(structure->TotalValue, 0.0f) << structure->Name();
    }
    EXPECT_EQ(objectives->wrenchTask.DisplayString, "Find 4 wrenches");
    EXPECT_FALSE(game::TaskManager::Instance()->RequiredTasks().empty());
    ASSERT_NE(game::WorldGameSaveController::Instance(), nullptr);
    game::ExplodableItem* prop = engine::Engine::Current()->FindObjectOfType<game::ExplodableItem>();
    ASSERT_NE(prop, nullptr);
    // Copied, because the prop is gone after the explosion and the name is needed after the
    // reload.
    const std::string name = prop->Name();
    prop->Explode();
    // Turns the save delay from seconds to frames at 60 a second and adds 30 frames, so that the
    // deferred save has run before the reload. The other test covers a reload that comes before
    // it.
    RunFrames(static_cast<int>(game::WorldGameSaveController::kDeferredSaveDelay * 60) + 30);

    game::GameManager::Instance()->ReloadGame();
    ASSERT_TRUE(RunUntil([] { return !game::GameManager::HasInstance(); }, 600));
    ASSERT_TRUE(RunUntilWorld(GetParam().scene));
    int left = 0;
    for (game::ExplodableItem* standing :
         engine::Engine::Current()->FindObjectsOfType<game::ExplodableItem>()) {
        // Counts by name, so other props still standing do not matter.
        left += standing->Name() == name ? 1 : 0;
    }
    EXPECT_EQ(left, 0) << name << " exploded before the reload";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SecondDaySceneTest,
                         ::testing::Values(SecondDay{"HarbourFirst", 0, "Quarry Day 2"},
                                           SecondDay{"QuarryFirst", 1, "Harbour Day 2"}),
                         [](const ::testing::TestParamInfo<SecondDay>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // no spaces; the scene names could not be used.
                             return std::string(info.param.layout);
                         });

} // namespace
