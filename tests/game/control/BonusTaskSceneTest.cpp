/*
 * Plays the level that first offers the two bonus tasks, and follows each from the choice screen
 * to its effect on the level, the day panel and the stored claims. The premium task brings a zone
 * of golden structures by helicopter; the free one hides special items in the level's buildings.
 * Tests boot, start play, take a task from the choice canvas and then knock structures down cube
 * by cube instead of driving into them. Each task keeps its claims under a preference key of its
 * own, apart from the level's, and the tests compare those strings before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/control/CameraControl.h"
#include "game/control/GameManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FindSpecialItemsController.h"
#include "game/gameplay/PlayerTransportVehicle.h"
#include "game/gameplay/RVGoldenInstanceSpawner.h"
#include "game/gameplay/RVZoneSaveController.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/ui/SelectTaskCanvas.h"
#include "game/ui/SelectableTask.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::RVZoneSaveController;

/// "Quarry Day 1" played as level 2, the first level that offers the bonus tasks.
class BonusTaskSceneTest : public game_fixtures::GameTest {
protected:
    /// Boots into the level and starts play: the bonus choice opens.
    game::SelectTaskCanvas* Play() {
        engine::Prefs::SetInt("LevelOnCurrent", 2);
        Boot();
        ArriveRemoteStore();
        // Null tells the caller that the level never loaded; the tests assert on it before using
        // the canvas.
        if (!RunUntilWorld("Quarry Day 1")) {
            return nullptr;
        }
        game::GameManager::Instance()->SetGameState(game::GameManager::GameState::InGame);
        // The choice canvas opens in the frames after play begins, not within the state change
        // itself.
        RunFrames(2);
        return game::UICanvasManager::Instance()->GetCanvasOfType<game::SelectTaskCanvas>();
    }
    // Waits for the old game manager to disappear before waiting for the world, as the scene being
    // left carries the same name. False means that one of the two waits ran out.
    bool Reload() {
        game::GameManager::Instance()->ReloadGame();
        return RunUntil([] { return !game::GameManager::HasInstance(); }, 600) &&
               RunUntilWorld("Quarry Day 1");
    }
};

// One level order and the scene it puts at level 2. The layout field only names the test case.
struct FirstDayCase {
    const char* layout;
    int order;
    const char* scene;
};

class BonusChoiceSceneTest : public game_fixtures::GameTest,
                             public ::testing::WithParamInterface<FirstDayCase> {};

// Level 2 of either layout offers the choice as play begins, over the pre-game view; taking a task goes to
// the in-game view.
TEST_P(BonusChoiceSceneTest, TheChoiceIsOfferedOverThePreGameCamera) {
    engine::Prefs::SetInt("LevelOnCurrent", 2);
    Boot();
    ArriveRemoteStore({{"I_LEVEL_ORDER", GetParam().order}});
    ASSERT_TRUE(RunUntilWorld(GetParam().scene));
    game::GameManager::Instance()->SetGameState(game::GameManager::GameState::InGame);
    RunFrames(2);
    auto* choice = game::UICanvasManager::Instance()->GetCanvasOfType<game::SelectTaskCanvas>();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->GetGameObject().ActiveSelf());
    game::CameraControl* cameras = game::CameraControl::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->CurrentCamera(), nullptr);
    EXPECT_EQ(cameras->CurrentCamera()->CameraTag, "PreGame");
    // This flag being false is what keeps the pre-game camera in place although the game state is
    // already InGame.
    EXPECT_FALSE(cameras->DoActivateInGameCameraOnPlay());
    ASSERT_TRUE(choice->freeTask);
    choice->freeTask->ActivateTask();
    // The camera change follows the choice over some frames, so it is given time before the check.
    RunFrames(60);
    EXPECT_EQ(cameras->CurrentCamera()->CameraTag, "InGame");
}

// Order 0 puts the quarry at level 2 and order 1 puts the harbour there, so both day scenes are
// shown to offer the choice.
INSTANTIATE_TEST_SUITE_P(Layouts, BonusChoiceSceneTest,
                         ::testing::Values(FirstDayCase{"HarbourFirst", 0, "Quarry Day 1"},
                                           FirstDayCase{"QuarryFirst", 1, "Harbour Day 1"}),
                         [](const ::testing::TestParamInfo<FirstDayCase>& info) {
                             return std::string(info.param.layout);
                         });

TEST_F(BonusTaskSceneTest, TheGoldenZoneArrivesHoldsTheVehicleAndKeepsItsClaimsAcrossAReload) {
    game::SelectTaskCanvas* choice = Play();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->premiumTask);
    choice->premiumTask->ActivateTask(); // as when its video has been watched
    RVZoneSaveController* zone = RVZoneSaveController::Instance();
    ASSERT_NE(zone, nullptr);
    // Checked before any frame runs: taking the task stops the vehicle at once, and it stays held
    // until the helicopter has arrived.
    EXPECT_TRUE(game::PlayerController::CurrentMovement()->IsStopped());
    RunFrames(150);
    EXPECT_FALSE(game::PlayerController::CurrentMovement()->IsStopped()) << "the helicopter has arrived";
    // One structure per spawner. The reload below compares against the same pair of lists, by then
    // one structure short.
    ASSERT_EQ(zone->AllStructures().size(), zone->allSpawners.size());
    game::DestructableStructureController* golden = zone->AllStructures().front().Get();
    const auto gold = game::GameObjectReferenceManager::Instance()->GoldMaterial;
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(
        golden->fallingPieces.front()->GetGameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
        gold);

    // A flight to the zone switches the day panel to the zone's bar.
    game::WorldTaskCanvas* panel =
        game::UICanvasManager::Instance()->GetCanvasOfType<game::WorldTaskCanvas>();
    ASSERT_NE(panel, nullptr);
    engine::Collider* body =
        game::PlayerController::Instance()->GetGameObject().GetComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    // Calls the trigger directly with the player's collider, so the flight starts without a drive
    // to the helicopter.
    zone->helicopterVehicle->OnTriggerEnter(*body);
    RunFrames(130);
    EXPECT_TRUE(zone->helicopterVehicle->IsTraveling());
    EXPECT_EQ(panel->BarStatus(), game::WorldTaskCanvas::TaskBarStatus::RVLevel);

    // The first golden structure goes.
    const std::string levelClaims = engine::Prefs::GetString("SaveString", "");
    golden->SetEnabledStatus(true, true, 0.0f);
    // KillThis takes the cube out of this list, so the front is read afresh each round; a range
    // loop would walk a list that shrinks under it.
    while (!golden->allColliderCubes.empty()) {
        golden->allColliderCubes.front()->KillThis();
    }
    RunFrames(200);
    // The zone's claim is the structure's position in the list: the first one fell, so "0" is
    // stored, and after the reload it is the first spawner that is gone.
    EXPECT_EQ(engine::Prefs::GetString("RVSaveString", ""), "0");
    EXPECT_EQ(engine::Prefs::GetString("SaveString", ""), levelClaims)
        << "golden cubes claim nothing in the level";
    EXPECT_GT(zone->TotalProgress(), 0.0f);

    ASSERT_TRUE(Reload());
    // The reload replaced the zone, so the instance is fetched again; the structure pointer from
    // before must not be used past this point.
    zone = RVZoneSaveController::Instance();
    ASSERT_NE(zone, nullptr) << "the chosen task is placed again";
    EXPECT_TRUE(zone->allSpawners.front()->Destroyed());
    EXPECT_EQ(zone->AllStructures().size(), zone->allSpawners.size() - 1);
    // The gone structure counts as one finished unit beside the cubes still standing.
    float standing = 0.0f;
    for (const auto& structure : zone->AllStructures()) {
        standing += static_cast<float>(structure->CurrentColliders());
    }
    // The fallen structure weighs 1 however many cubes it once had. With 99 cubes standing,
    // progress would be 1 / (99 + 1) = 0.01.
    EXPECT_NEAR(zone->TotalProgress(), 1.0f / (standing + 1.0f), 1e-5f);
}

// Which row is taken, the preference key that must end up empty and the key that must keep its
// value.
struct ChoiceCase {
    bool premium;
    const char* cleared;
    const char* kept;
};

class TaskChoiceTest : public BonusTaskSceneTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TaskChoiceTest, ChoosingATaskClearsOnlyItsOwnStoredClaims) {
    const ChoiceCase& c = GetParam();
    // Claims left by an earlier choice of the tasks.
    engine::Prefs::SetString("RVSaveStringSpecialItems", "0,1");
    engine::Prefs::SetString("RVSaveString", "0");
    game::SelectTaskCanvas* choice = Play();
    ASSERT_NE(choice, nullptr);
    game::SelectableTask* row = c.premium ? choice->premiumTask.Get() : choice->freeTask.Get();
    ASSERT_NE(row, nullptr);
    // Read after the level has loaded and just before the choice, so the comparison covers the
    // choice alone and not what booting may do to the string.
    const std::string kept = engine::Prefs::GetString(c.kept, "");
    row->ActivateTask();
    RunFrames(2);
    EXPECT_EQ(engine::Prefs::GetString(c.cleared, ""), "");
    EXPECT_EQ(engine::Prefs::GetString(c.kept, ""), kept);
}

// Each case swaps the two keys of the other, so a choice that cleared both strings, or the wrong
// one, would fail.
INSTANTIATE_TEST_SUITE_P(BothRows, TaskChoiceTest,
                         ::testing::Values(ChoiceCase{false, "RVSaveStringSpecialItems", "RVSaveString"},
                                           ChoiceCase{true, "RVSaveString", "RVSaveStringSpecialItems"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return info.param.premium ? "Premium" : "Free";
                         });

TEST_F(BonusTaskSceneTest, TheSpecialItemsAreCountedInTheTaskAndShownOnTheDayPanel) {
    game::SelectTaskCanvas* choice = Play();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->freeTask);
    // Goes through the row's button handler, where the other tests activate the task directly.
    choice->freeTask->OnButtonPressed();
    game::FindSpecialItemsController* items = game::FindSpecialItemsController::Instance();
    ASSERT_NE(items, nullptr);
    RunFrames(5);
    // The building count is already filled into the text, so it is compared as the player sees it.
    EXPECT_EQ(items->attachedTask.DisplayString, "Find the items hidden in 3 buildings");
    game::WorldTaskCanvas* panel =
        game::UICanvasManager::Instance()->GetCanvasOfType<game::WorldTaskCanvas>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->freeFindItemTaskParent);
    EXPECT_TRUE(panel->freeFindItemTaskParent->ActiveSelf());
    EXPECT_FLOAT_EQ(items->TotalProgress(), 0.0f);
    // The task's picture is on the panel's golden effects, 128 units on its longer side.
    const std::shared_ptr<const engine::Sprite> picture = choice->freeTask->Task()->DisplaySprite;
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(panel->goldItemImages.empty());
    for (const engine::Ref<engine::UIParticleSystem>& effect : panel->goldItemImages) {
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->GetSprite(), picture);
        const engine::Vector2 size =
            effect->GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta();
        EXPECT_FLOAT_EQ(std::max(size.x, size.y), game::WorldTaskCanvas::kGoldSpriteSide);
        // No particles before anything is found; this is the baseline for the burst checked at the
        // end.
        EXPECT_EQ(effect->ParticleCount(), 0);
    }
    // The first of the structures that hide an item. Bringing it down is what reveals the item.
    game::DestructableStructureController* marked = items->allStructures.front().Get();
    marked->SetEnabledStatus(true, true, 0.0f);
    while (!marked->allColliderCubes.empty()) {
        marked->allColliderCubes.front()->KillThis();
    }
    RunFrames(1);
    ASSERT_TRUE(panel->itemFoundGameObjectParent);
    EXPECT_TRUE(panel->itemFoundGameObjectParent->ActiveSelf());
    int effects = 0;
    for (const engine::GameObject* root : engine::Engine::Current()->ActiveScene().GetRootGameObjects()) {
        // rfind with position 0 matches only at the start of the name, so a spawned copy with a
        // suffix after "Gold Explode" still counts. Exactly one is expected for one item.
        effects += root->Name().rfind("Gold Explode", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(effects, 1);
    for (const engine::Ref<engine::UIParticleSystem>& effect : panel->goldItemImages) {
        // The whole burst must be alive one frame after the find, which shows that the effect was
        // fired once and in full.
        EXPECT_EQ(effect->ParticleCount(), effect->BurstCount())
            << "the found item bursts out in its picture";
    }
    EXPECT_GT(items->TotalProgress(), 0.0f);
}

} // namespace
