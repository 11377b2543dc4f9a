/*
 * Plays a whole day from the loading scene on, ends it in three ways and checks that the level is
 * won once and paid correctly. The fixture boots level 3 and adds two tasks of its own. The test
 * taps through the pre-game screen, completes the required task, presses next day and, if loose
 * chunks remain, answers the leave-behind screen before the next world loads. A separate test
 * watches the loading bar and the load itself. Progress is read back through the GameManager, the
 * cash currency and the canvas stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsService.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/TaskManager.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/ui/LeaveBehindCanvas.h"
#include "game/ui/LoadScreenControl.h"
#include "game/ui/PreGameCanvas.h"
#include "game/ui/TaskDisplay.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UIKeys.h"
#include "game/ui/WorldTaskCanvas.h"
#include "tests/game/control/GameFixture.h"

namespace {

using engine::GameObject;
using game::GameManager;
using game::LeaveBehindCanvas;
using game::UICanvasManager;
using game::WorldTaskCanvas;

// How the player ends the day.
enum class Ending { NothingLeft, Video, Refused };

// The name becomes part of the test's name at the instantiation below, so it must be unique and
// hold just letters, digits or underscores.
struct DayCase {
    const char* name;
    Ending ending;
};

/// Level 3's world booted from the loading scene (its pack offer already shown, its own objectives taken
/// out as it loads), with a required and an optional task of the day.
class DayFlowTest : public game_fixtures::GameTest, public testing::WithParamInterface<DayCase> {
protected:
    void SetUp() override {
        // The level and the offer's marker are stored before Boot, so that the game finds them
        // when it loads.
        engine::Prefs::SetInt("LevelOnCurrent", 3);
        engine::Prefs::SetInt(game::UIKeys::LastPackPopupLevel, 3);
        ArriveRemoteStore();
        // The day's tasks are the test's own: the scene's objectives go before they start.
        scenes.SceneLoaded.Add([](engine::Scene& scene, engine::LoadSceneMode) {
            for (GameObject* root : scene.GetRootGameObjects()) {
                // Both names are checked because the handler also runs for other scenes, the next
                // day's world included, and those keep their objects.
                if (scene.Name() == "Quarry Day 2" && root->Name() == "Level Objectives") {
                    engine::Object::DestroyImmediate(root);
                }
            }
        });
        Boot();
        ASSERT_TRUE(RunUntilWorld("Quarry Day 2"));
        screens = UICanvasManager::Instance();
        panel = screens->GetCanvasOfType<WorldTaskCanvas>();
        cash = game::CurrencyManager::Instance()->Cash.Get();
        // The fields are filled in before Initialize, which puts the tasks into play. With a
        // multiplier of 1 the reward can be worked out from the level's value alone.
        for (game::GameplayTask* task : {&destroy, &bonus}) {
            task->DisplayPrefab = engine::Assets::Load<engine::Template>("templates/screens/TaskRow");
            task->CurrencyType = cash;
            task->RewardMultiplier = 1.0f;
        }
        destroy.TaskID = "Destroy";
        destroy.DisplayString = "Destroy the houses";
        bonus.TaskID = "Bonus";
        bonus.DisplayString = "Find the chest";
        bonus.IsOptional = true;
        destroy.Initialize();
        bonus.Initialize();
        RunFrames(2);
    }
    /// A released chunk of the level with a value; flags as the chunk's life has set them.
    game::FallingBuildingPiece* Chunk(float value) {
        // Created in the GameManager's scene, so the chunk belongs to the level and goes when that
        // scene is unloaded.
        GameObject* object = GameObject::Create("Chunk", GameManager::Instance()->GetGameObject().GetScene());
        auto* chunk = object->AddComponent<game::FallingBuildingPiece>();
        chunk->SetValue(value);
        // Being in the manager's list is what lets the chunk count among the loose pieces when the
        // day ends.
        GameManager::Instance()->AllFallingBuildingPieces.emplace_back(chunk);
        return chunk;
    }
    // Looks through the canvas stack and ignores the object's active flag, so the tests check that
    // flag separately.
    bool Open(game::UICanvasElement* screen) const {
        for (const auto& open : screens->CurrentCanvasStack()) {
            if (open.Get() == screen) {
                return true;
            }
        }
        return false;
    }
    bool PanelBool(const char* name) const { return panel->anim->GetBool(name); }

    UICanvasManager* screens = nullptr;
    engine::Ref<WorldTaskCanvas> panel;
    game::ScriptableCurrency* cash = nullptr;
    // Owned by the fixture, so the tasks stay alive until the test ends, whatever happens to the
    // scene.
    game::GameplayTask destroy;
    game::GameplayTask bonus;
};

// Runs once per ending. The part up to the task's reward is the same for the three; they split at
// the loose chunks and meet again at the next world.
TEST_P(DayFlowTest, TheDayGoesFromThePreGameScreenThroughItsTasksToTheWinAndTheReload) {
    const DayCase& c = GetParam();
    auto* preGame = screens->GetCanvasOfType<game::PreGameCanvas>();
    ASSERT_TRUE(Open(preGame));
    EXPECT_EQ(preGame->cityDisplayText->GetText(), "City 2");
    ASSERT_TRUE(Open(panel.Get()));
    // Levels are stored from 0, so stored level 3 is shown as Day 4.
    EXPECT_EQ(panel->dayText->GetText(), "Day 4 Tasks");
    // Required tasks lead the list; each row shows its text and its cash reward.
    const float reward = game::TaskDisplay::RewardFor(GameManager::Instance()->GetLevelValue(-1), 1.0f);
    ASSERT_EQ(panel->AllTaskDisplays().size(), 2u);
    const game::TaskDisplay& row = *panel->AllTaskDisplays()[0];
    EXPECT_EQ(row.displayText->GetText(), "Destroy the houses");
    // The cast drops a fraction, so the row shows whole cash while the payment below is compared
    // with the uncut reward.
    EXPECT_EQ(row.payoutText->GetText(), "<sprite=1>" + std::to_string(static_cast<long long>(reward)));
    // The order in the hierarchy must agree with the order in the panel's list.
    EXPECT_EQ(panel->taskSpawnTransform->GetChild(0), &row.GetTransform());

    Tap(540.0f, 960.0f);
    // The state changes with the tap itself, while the pre-game screen may take up to 60 frames to
    // go.
    EXPECT_EQ(GameManager::Instance()->CurrentGameState, GameManager::GameState::InGame);
    EXPECT_TRUE(RunUntil([&] { return !preGame->GetGameObject().ActiveSelf(); }, 60));
    EXPECT_TRUE(PanelBool("Buttons Active"));
    EXPECT_FALSE(PanelBool("NextDayActive"));

    // The task's banner pays the reward through its animation, then goes.
    const float before = cash->Value();
    destroy.TaskCompleted();
    ASSERT_NE(panel->TaskCompletedObject(), nullptr);
    // The bonus task is still open, yet progress is full: optional tasks do not hold the day back.
    EXPECT_FLOAT_EQ(panel->ProgressTarget(), 1.0f);
    EXPECT_TRUE(PanelBool("NextDayActive"));
    EXPECT_FLOAT_EQ(cash->Value(), before) << "nothing is paid before the animation says so";
    EXPECT_TRUE(RunUntil([&] { return panel->TaskCompletedObject() == nullptr; }, 300));
    // The wait ends at the reward or more, and the exact comparison after it catches a payment
    // that overshoots.
    EXPECT_TRUE(RunUntil([&] { return cash->Value() >= before + reward; }, 300));
    EXPECT_FLOAT_EQ(cash->Value(), before + reward);

    std::vector<engine::Ref<game::FallingBuildingPiece>> loose;
    if (c.ending != Ending::NothingLeft) {
        // Together worth 1234.5, which the screen shows as 1235 and the payout credits unrounded.
        loose = {Chunk(1000.0f), Chunk(234.5f)};
    }
    // Chunks that are no longer lying around are not offered again.
    Chunk(500.0f)->Collected = true;
    // If the collected 500, this 700 or the inactive 900 were counted, the offer would exceed
    // 1235, and the ending with nothing left would open the screen.
    Chunk(700.0f)->InstantDestroyThis();
    Chunk(900.0f)->GetGameObject().SetActive(false);

    auto* leaveBehind = screens->GetCanvasOfType<LeaveBehindCanvas>();
    // Taken after the task's reward has arrived, so the last comparison measures what the chunks
    // brought.
    const float afterTask = cash->Value();
    panel->OnNextDayButtonPressed();
    // A second press must not win the day again; the level number and the count of win events
    // would show it.
    panel->OnNextDayButtonPressed();
    if (c.ending == Ending::NothingLeft) {
        EXPECT_FALSE(Open(leaveBehind));
        EXPECT_EQ(GameManager::LevelOnCurrent(), 4);
    } else {
        ASSERT_TRUE(Open(leaveBehind));
        EXPECT_EQ(leaveBehind->valueText->GetText(), "1235");
        EXPECT_EQ(GameManager::LevelOnCurrent(), 3) << "the day waits for the choice";
        RunFrames(2);
        if (c.ending == Ending::Video) {
            // The test sets one ticket before the press and plays no video itself; both chunks are
            // gone when the call returns.
            game::CurrencyManager::Instance()->Tickets->SetValue(1.0f);
            leaveBehind->OnTakeItButtonPressed();
            EXPECT_FALSE(loose[0]->GetGameObject().ActiveSelf());
            EXPECT_FALSE(loose[1]->GetGameObject().ActiveSelf());
            // The screen stays a second, for the coins to fly.
            RunFrames(54);
            EXPECT_TRUE(Open(leaveBehind));
            // The 54 frames before are 0.9 s and these 12 make 1.1 s, so the closing is pinned to
            // within a tenth of a second.
            RunFrames(12);
            EXPECT_FALSE(Open(leaveBehind));
        } else {
            leaveBehind->OnLoseItButtonPressed();
        }
        // Late presses after the choice must neither win the day twice nor turn a taken offer into
        // a refused one.
        panel->OnNextDayButtonPressed();
        leaveBehind->OnLoseItButtonPressed();
        EXPECT_TRUE(RunUntil([&] { return GameManager::LevelOnCurrent() == 4; }, 300));
        EXPECT_FALSE(leaveBehind->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Open(leaveBehind));
        if (c.ending == Ending::Refused) {
            EXPECT_TRUE(loose[0]->GetGameObject().ActiveSelf());
        }
    }
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    // The level was won once: 3 is followed by 4 and nothing skipped it further.
    EXPECT_EQ(GameManager::LevelOnCurrent(), 4);
    EXPECT_EQ(DesignEventCount("Win:3"), 1);
    // Refusing the chunks and having none to pick up both pay nothing.
    const float paid = c.ending == Ending::Video ? 1234.5f : 0.0f;
    EXPECT_FLOAT_EQ(cash->Value(), afterTask + paid);
}

using LoadingScreenTest = game_fixtures::GameTest;

TEST_F(LoadingScreenTest, TheBarFollowsTheLoadAndTheFadeRunsOnRealTime) {
    ArriveRemoteStore();
    Boot();
    auto* screen = engine->FindObjectOfType<game::LoadScreenControl>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(game::LoadScreenControl::GameLoaded());
    float shown = 0.0f;
    bool rising = true;
    // The condition also samples the bar whenever it is evaluated. One step back makes rising
    // false for good, since it is combined with its own earlier value.
    ASSERT_TRUE(RunUntil([&] {
        const float now = screen->fillBarImage->Value();
        rising = rising && now >= shown;
        shown = now;
        return game::SceneLoadManager::IsEnvironmentLoaded();
    }));
    EXPECT_TRUE(rising);
    // A bar stuck at 0 would pass the check for rising, so it must also have moved.
    EXPECT_GT(shown, 0.0f);
    // A time scale left at 0 (a pause owner of the ending world) must not hold the load.
    engine::Time::SetTimeScale(0.0f);
    // Scaled time now stands still, so the next world is reached only if the load and its fade do
    // not wait on it.
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
}

// Makes one run of the day per ending and names it after the case, so a failure shows which ending
// broke.
INSTANTIATE_TEST_SUITE_P(Endings, DayFlowTest,
                         testing::Values(DayCase{"NothingLeft", Ending::NothingLeft},
                                         DayCase{"Video", Ending::Video},
                                         DayCase{"Refused", Ending::Refused}),
                         [](const testing::TestParamInfo<DayCase>& info) { return info.param.name; });

} // namespace
