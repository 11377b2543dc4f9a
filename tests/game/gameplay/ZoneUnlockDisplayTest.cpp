/*
 * Covers the way from winning a day to standing in the next one. Completing the day on the task
 * chain moves the saved level on and raises the win, on which the zone-unlock display hides its
 * walls; its animation events then rebuild them one by one, and the last event reloads the game.
 * One test fires those events by hand on a display built in SetUp, the other lets the scene's own
 * display play through and watches the screen in each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/TaskManager.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/gameplay/ZoneUnlockDisplay.h"
#include "game/ui/LoadScreenControl.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "tests/game/control/GameFixture.h"

namespace {

using engine::GameObject;
using game::GameManager;
using game::ZoneUnlockDisplay;

// The day shown is the next played level plus one: level 2 leads to 3, shown as Day 4, and level 9
// to 10, shown as Day 11.
TEST(ZoneUnlockDisplayCaption, NamesTheDayThatReallyComesNext) {
    // Level 1 is never played: after level 0 (day 1) comes level 2 (day 3).
    const std::pair<int, const char*> cases[] = {
        {0, "Unlocked<br>Day 3"}, {2, "Unlocked<br>Day 4"}, {9, "Unlocked<br>Day 11"}};
    for (const auto& [level, caption] : cases) {
        EXPECT_EQ(ZoneUnlockDisplay::CaptionForLevel(level), caption) << level;
    }
}

/// Level 0's world with a task chain and the zone-unlock display, whose wall list has a gap.
class ZoneUnlockDisplayTest : public game_fixtures::GameTest {
protected:
    void SetUp() override {
        ArriveRemoteStore();
        Boot();
        ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
        engine::Scene* world = GameManager::Instance()->GetGameObject().GetScene();
        // The day scenes carry the task chain and the roster.
        chain = game::TaskManager::Instance();
        ASSERT_NE(chain.Get(), nullptr);
        ASSERT_NE(game::VehicleUnlockManager::Instance(), nullptr);
        EXPECT_EQ(game::VehicleUnlockManager::Instance()->GetCurrentVehicle(),
                  engine::Assets::Load<game::ScriptableVehicle>("data/Vehicle_Dozer"));
        GameObject* object = GameObject::Create("ZoneUnlock", world);
        display = object->AddComponent<ZoneUnlockDisplay>();
        display->anim = object->AddComponent<engine::Animator>();
        display->displayText = GameObject::Create("Caption", world)->AddComponent<engine::Text>();
        for (int i = 0; i < 3; ++i) {
            walls.push_back(
                GameObject::Create("Wall" + std::to_string(i), world)->AddComponent<engine::Animator>());
        }
        // The gap is only in the display's list; walls holds the three real ones, so its indices
        // do not match those of allWalls.
        display->allWalls = {walls[0], nullptr, walls[1], walls[2]};
        // The display starts in this frame and writes its caption, so its fields have to be linked
        // by now.
        RunFrames(1);
    }
    // Reads each wall's own switch, not whether its parents are active, in the order of walls.
    std::vector<bool> WallsOn() const {
        std::vector<bool> on;
        for (const engine::Ref<engine::Animator>& wall : walls) {
            on.push_back(wall->GetGameObject().ActiveSelf());
        }
        return on;
    }

    // These are Refs because a reload destroys the world that holds the objects; they then read as
    // empty instead of dangling.
    engine::Ref<game::TaskManager> chain;
    engine::Ref<ZoneUnlockDisplay> display;
    std::vector<engine::Ref<engine::Animator>> walls;
    game::GameplayTask task;
};

TEST_F(ZoneUnlockDisplayTest, TheNextDayButtonWinsAndTheDisplayRebuildsTheWallsAndReloads) {
    EXPECT_EQ(display->displayText->GetText(), "Unlocked<br>Day 3");
    task.TaskID = "Destroy";
    task.Initialize();
    EXPECT_FALSE(chain->IsDayCompleted());
    task.TaskCompleted();
    EXPECT_FALSE(chain->IsDayCompleted()) << "the day's own demolition task is open";
    game::ObjectiveManager::Instance()->eightyPercentTask.TaskCompleted();
    ASSERT_TRUE(chain->IsDayCompleted());

    chain->CompleteDay();
    // The level moves from 0 straight to 2 at the win, before any reload.
    EXPECT_EQ(GameManager::LevelOnCurrent(), 2);
    EXPECT_FALSE(game::UICanvasManager::Instance()->GetGameObject().ActiveSelf());
    EXPECT_EQ(WallsOn(), (std::vector<bool>{false, false, false}));
    // One build per animation event, skipping the gap; more events than pieces build nothing.
    const std::vector<std::vector<bool>> afterEach = {
        {true, false, false}, {true, true, false}, {true, true, true}, {true, true, true}};
    for (const std::vector<bool>& expected : afterEach) {
        display->TriggerNext();
        EXPECT_EQ(WallsOn(), expected);
    }
    // No frame has run since the builds, so the last wall is switched on but still has the zero
    // size it starts from.
    EXPECT_EQ(walls[2]->GetTransform().LocalScale(), engine::Vector3());
    // A second win reaches the display no more.
    walls[0]->GetGameObject().SetActive(true);
    // If the display still listened, it would switch the walls off again as it did on the first
    // win.
    GameManager::Instance()->OnLevelWin.Invoke();
    EXPECT_TRUE(walls[0]->GetGameObject().ActiveSelf());

    display->OnAnimationCompleted();
    EXPECT_TRUE(GameManager::IsReloading());
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    // The reload keeps the level the win stored and does not advance it a second time.
    EXPECT_EQ(GameManager::LevelOnCurrent(), 2);
}

TEST_F(ZoneUnlockDisplayTest, TheDaySceneDisplayPlaysItsAnimationAndReloadsIntoTheNextDay) {
    ZoneUnlockDisplay* shipped = nullptr;
    // The search includes inactive objects and also finds the display from SetUp, which is passed
    // over to leave the scene's own.
    for (ZoneUnlockDisplay* found : engine->FindObjectsOfType<ZoneUnlockDisplay>(true)) {
        shipped = found != display.Get() ? found : shipped;
    }
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->displayText->GetText(), "Unlocked<br>Day 3");
    const engine::Ref<engine::GameObject> caption(&shipped->displayText->GetGameObject());
    EXPECT_FALSE(caption->ActiveInHierarchy()) << "the caption waits for the end of the day";
    // Only the scene's display follows the win: the animation's last event reloads.
    engine::Object::DestroyImmediate(&display->GetGameObject());
    // The day's tasks are still open here: CompleteDay ends the day without asking for them.
    chain->CompleteDay();
    // The win alone must not reload; that is left to the end of the animation.
    EXPECT_FALSE(GameManager::IsReloading());
    // The banner holds the screen from the win until the loading screen covers the world.
    const engine::Ref<ZoneUnlockDisplay> played(shipped);
    // The display can be destroyed along with its scene while this is polled; an empty Ref then
    // counts as no banner.
    const auto bannerShown = [&] {
        const engine::Transform* banner = played ? played->GetTransform().Find("Banner") : nullptr;
        return banner != nullptr && banner->GetGameObject().ActiveInHierarchy();
    };
    // The loading screen may not exist yet, which counts as not covered. Any alpha above 0 counts
    // as covered, so the fade-in is not held against the banner.
    const auto covered = [] {
        const auto* loading = engine::Engine::Current()->FindObjectOfType<game::LoadScreenControl>();
        return loading != nullptr && loading->loadingScreenCanvas &&
               loading->loadingScreenCanvas->Alpha() > 0.0f;
    };
    int bareFrames = 0;
    bool captionShown = false;
    // The condition also does the sampling: each call adds a bare frame if neither banner nor
    // loading screen shows, and remembers whether the caption was ever visible. It stops at the
    // first covered frame.
    ASSERT_TRUE(RunUntil(
        [&] {
            bareFrames += !covered() && !bannerShown() ? 1 : 0;
            captionShown = captionShown || (caption && caption->ActiveInHierarchy());
            return covered();
        },
        600));
    EXPECT_LE(bareFrames, 2) << "at most the win's frame and the animator's first step";
    EXPECT_TRUE(captionShown) << "the celebration shows its caption";
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    EXPECT_EQ(GameManager::LevelOnCurrent(), 2);
    // One error logged at any point since the log began, SetUp included, fails the test and prints
    // its text.
    for (const testing_support::LogLine& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

} // namespace
