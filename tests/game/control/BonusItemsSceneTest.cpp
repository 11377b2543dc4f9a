/*
 * Plays level 2's day scene from boot to show that the bonus chest and the quest each pay once and
 * stay done after a reload. The vehicle is placed at the chest, the quest item and the quest giver
 * in turn, and after each move frames run until the game reacts. Finishing the chest and the quest
 * each leaves a number in the stored save string, which the reloaded scene reads back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/gameplay/BonusChestController.h"
#include "game/gameplay/CollectableQuestItem.h"
#include "game/gameplay/QuestgiverController.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/ui/PickPowerupCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::BonusChestController;
using game::QuestgiverController;

/// Level 2's day scene with its chest and quest giver, played from boot.
class BonusItemsSceneTest : public game_fixtures::GameTest {
protected:
    void Open() {
        engine::Prefs::SetInt("LevelOnCurrent", 2);
        ArriveRemoteStore();
        Boot();
        ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
        game::GameManager::Instance()->SetGameState(game::GameManager::GameState::InGame);
    }
    static void DriveTo(engine::Vector3 at) {
        game::PlayerController::Instance()->GetTransform().SetPosition(at);
    }
    // Looks at the part's own active flag, not at its parents'. The part must exist under
    // "Reward", since the result of Find is dereferenced.
    static bool Shown(const QuestgiverController& giver, const char* part) {
        return giver.GetTransform().Find(std::string("Reward/") + part)->GetGameObject().ActiveSelf();
    }
    // The added commas let a search for ",50," match a whole entry anywhere: "50,51" becomes
    // ",50,51,", while an entry such as 150 does not match.
    static std::string Stored() { return "," + engine::Prefs::GetString("SaveString") + ","; }
};

TEST_F(BonusItemsSceneTest, TheChestAndTheQuestArePlayedThroughAndStayDoneAfterAReload) {
    Open();
    auto* chest = engine::Engine::Current()->FindObjectOfType<BonusChestController>();
    ASSERT_NE(chest, nullptr);
    game::PickPowerupCanvas* choice = chest->Canvas();
    ASSERT_NE(choice, nullptr);
    // Turns false once the chest is destroyed, which the raw pointer could not tell.
    engine::Ref<BonusChestController> chestAlive(chest);
    DriveTo(chest->GetTransform().Position());
    ASSERT_TRUE(RunUntil([&] { return choice->GetGameObject().ActiveSelf() && choice->IsLocked(); }, 60));
    choice->OnExitButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return !chestAlive; }, 10));
    EXPECT_NE(Stored().find(",50,"), std::string::npos) << Stored();

    auto* giver = engine::Engine::Current()->FindObjectOfType<QuestgiverController>();
    ASSERT_NE(giver, nullptr);
    game::CollectableQuestItem* item = giver->attachedQuestItem.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(giver->exclamParent->ActiveSelf());
    auto* panel = game::UICanvasManager::Instance()->GetCanvasOfType<game::WorldTaskCanvas>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->itemFoundGameObjectParent);
    // Hidden first, so that finding it active later proves the pickup showed it.
    panel->itemFoundGameObjectParent->SetActive(false);
    DriveTo(item->GetTransform().Position() + engine::Vector3(0, 0, -2));
    ASSERT_TRUE(RunUntil([&] { return item->IsCollected; }, 300));
    EXPECT_TRUE(panel->itemFoundGameObjectParent->ActiveSelf()) << "the day panel shows the item found";
    DriveTo(giver->playerTrigger->GetTransform().Position());
    ASSERT_TRUE(RunUntil([&] { return giver->isCompleted; }, 60));
    auto* box =
        game::UICanvasManager::Instance()->GetCanvasOfType<game::ConstructionModeTutorialDisplayCanvas>();
    ASSERT_TRUE(RunUntil([&] { return box->ShownText() == giver->questTextCompleted; }, 600));
    // The reward waits for the prompt: it stays hidden while the completion text is up and appears
    // only after the box has been cleared.
    EXPECT_FALSE(Shown(*giver, "Gems"));
    const game::PlayerVehicleMovementController* movement =
        game::PlayerController::Instance()->GetPlayerVehicleMovementController();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(movement->IsBlockedBy(box)) << "the bottom prompt holds the driven vehicle";
    box->ClearAll();
    RunFrames(2);
    EXPECT_FALSE(movement->IsBlockedBy(box));
    EXPECT_TRUE(Shown(*giver, "Gems"));
    EXPECT_TRUE(Shown(*giver, "Sign"));
    EXPECT_NE(Stored().find(",51,"), std::string::npos) << Stored();

    game::GameManager::Instance()->ReloadGame();
    // The reload takes several frames, and the new scene has the same name as the old one. Waiting
    // for the old manager to go keeps the next wait from being met by the scene that is about to
    // close.
    ASSERT_TRUE(RunUntil([] { return !game::GameManager::HasInstance(); }, 600));
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    RunFrames(2);
    EXPECT_EQ(engine::Engine::Current()->FindObjectOfType<BonusChestController>(true), nullptr);
    // Looked up again because the earlier pointer belongs to the scene that was unloaded.
    giver = engine::Engine::Current()->FindObjectOfType<QuestgiverController>();
    ASSERT_NE(giver, nullptr);
    EXPECT_TRUE(giver->isCompleted);
    EXPECT_FALSE(giver->exclamParent->ActiveSelf());
    EXPECT_FALSE(Shown(*giver, "Gems")) << "the reward is not paid again";
    EXPECT_TRUE(Shown(*giver, "Sign"));
}

} // namespace
