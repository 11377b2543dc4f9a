/*
 * Drives a TaskManager through task records and checks when it takes the day as complete. The
 * tests do not hand tasks to the chain: Initialize makes a record join it, TaskCompleted makes the
 * record leave, and the chain answers through OnDayCompleted, IsDayCompleted and its two lists of
 * open tasks. The fixture creates the chain before a test initializes its first record, so that
 * the chain hears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/TaskManager.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::GameManager;
using game::GameplayTask;
using game::TaskManager;

/// A level's game manager and task chain with three tasks: two required and one optional.
class TaskManagerTest : public game_fixtures::GameTest {
protected:
    TaskManagerTest() {
        // A fixed level gives known store keys: the record "First" on level 4 is kept under
        // "First4".
        GameManager::SetLevelOnCurrent(4);
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        chain = engine::GameObject::Create("Tasks")->AddComponent<TaskManager>();
        chain->OnDayCompleted.Add([this] { ++dayCompleted; });
        first.TaskID = "First";
        second.TaskID = "Second";
        optional.TaskID = "Optional";
        optional.IsOptional = true;
    }

    engine::Ref<GameManager> gameManager;
    engine::Ref<TaskManager> chain;
    GameplayTask first;
    GameplayTask second;
    GameplayTask optional;
    int dayCompleted = 0;
};

TEST_F(TaskManagerTest, TheDayCompletesWhenTheLastRequiredTaskIsDone) {
    // Each step: what the chain hears, then the raises so far and whether the day is complete.
    struct Step {
        const char* what;
        GameplayTask* task;
        bool complete;
        int raises;
        bool dayCompleted;
    };
    // Open required tasks go 0, 1, 2, 2, 1, 1, 0 over these steps, and the day is raised at the
    // two zeros. If the repeated completion in the sixth step counted, the day would close while
    // Second is still open.
    const Step steps[] = {
        {"optional joins first: no required task is open", &optional, false, 1, true},
        {"a required task reopens the day", &first, false, 1, false},
        {"another required task", &second, false, 1, false},
        {"the optional task completes: nothing changes", &optional, true, 1, false},
        {"one required task is left", &first, true, 1, false},
        {"a second completion is ignored", &first, true, 1, false},
        {"the last required task closes the day", &second, true, 2, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.complete) {
            step.task->TaskCompleted();
        } else {
            step.task->Initialize();
        }
        EXPECT_EQ(dayCompleted, step.raises);
        EXPECT_EQ(chain->IsDayCompleted(), step.dayCompleted);
    }
    EXPECT_TRUE(chain->RequiredTasks().empty());
    EXPECT_TRUE(chain->OptionalTasks().empty());
}

TEST_F(TaskManagerTest, AnOptionalTaskCompletedAfterTheRequiredOnesRaisesTheDayAgain) {
    // Completing First empties the required list and raises the day. The optional task then
    // completes with that list still empty, which raises it again, so a listener must cope with
    // more than one raise per day.
    first.Initialize();
    optional.Initialize();
    first.TaskCompleted();
    EXPECT_EQ(dayCompleted, 1);
    optional.TaskCompleted();
    EXPECT_EQ(dayCompleted, 2);
    EXPECT_TRUE(chain->IsDayCompleted());
}

TEST_F(TaskManagerTest, ATaskDoneOnAnEarlierVisitNeverBlocksTheDay) {
    // This is the mark of an earlier completion, so Initialize alone leaves the day complete,
    // without a call to TaskCompleted.
    engine::Prefs::SetInt("First4", 1);
    first.Initialize();
    EXPECT_TRUE(chain->IsDayCompleted());
    EXPECT_TRUE(chain->RequiredTasks().empty());
}

TEST_F(TaskManagerTest, ARecordThatGoesFirstLeavesTheChain) {
    first.Initialize();
    {
        // The record is still open when its scope ends. Its destruction has to take it off the
        // list, from two entries to one, or the chain would keep a reference to a dead object.
        GameplayTask shortLived;
        shortLived.TaskID = "Short";
        shortLived.Initialize();
        ASSERT_EQ(chain->RequiredTasks().size(), 2u);
    }
    EXPECT_EQ(chain->RequiredTasks().size(), 1u);
    chain->DebugCompletedTask();
    EXPECT_TRUE(first.IsCompleted);
    EXPECT_TRUE(chain->IsDayCompleted());
    // Nothing open: the debug hook does nothing.
    chain->DebugCompletedTask();
    // The chain going first leaves the record working.
    second.Initialize();
    engine::Object::DestroyImmediate(&chain->GetGameObject());
    second.TaskCompleted();
    EXPECT_TRUE(second.IsCompleted);
}

TEST_F(TaskManagerTest, CompletingTheDayWinsTheLevelAndReloadsWhenAsked) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        // The flag is static and would carry over from one pass to the next. The level is not set
        // back, so it goes from 4 to 5 and then to 6.
        GameManager::SetIsReloading(false);
        chain->DoResetLevelOnPressed = reset;
        const int level = GameManager::LevelOnCurrent();
        chain->CompleteDay();
        EXPECT_EQ(GameManager::LevelOnCurrent(), level + 1);
        EXPECT_EQ(GameManager::IsReloading(), reset);
    }
}

} // namespace
