/*
 * Follows gameplay tasks from being set up to being completed, across restarts and wins.
 * StartLevel builds a manager, a task chain and a task panel by hand and prepares two tasks, one
 * required and one optional; initialising a task enters it in the chain and the panel. Completion
 * is stored in the prefs under the task's ID followed by the level number, and Restart rebuilds
 * the objects so that only the prefs carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/TaskManager.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::GameManager;
using game::GameplayTask;
using game::TaskManager;

// Gives the IDs in the order of the panel's rows, so comparing the result checks the order as well
// as the content.
std::vector<std::string> Shown(const game::WorldTaskCanvas& panel) {
    std::vector<std::string> ids;
    for (const auto& row : panel.AllTaskDisplays()) {
        ids.push_back(row->Task()->TaskID);
    }
    return ids;
}

std::vector<std::string> IDs(const std::vector<GameplayTask*>& tasks) {
    std::vector<std::string> ids;
    for (const GameplayTask* task : tasks) {
        ids.push_back(task->TaskID);
    }
    return ids;
}

/// A level's game manager and task chain, and two tasks as the level's objects hold them.
class GameplayTaskTest : public game_fixtures::GameTest {
protected:
    void StartLevel(int level) {
        // The level is set before any task is initialised, because it becomes part of the key
        // under which the task is stored.
        GameManager::SetLevelOnCurrent(level);
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        chain = engine::GameObject::Create("Tasks")->AddComponent<TaskManager>();
        engine::GameObject* screens = engine::GameObject::Create("Screens");
        // Kept inactive until the panel is listed, so the registry wakes with its list complete.
        screens->SetActive(false);
        registry = screens->AddComponent<game::UICanvasManager>();
        engine::GameObject* panelObject = engine::GameObject::Create("Panel");
        panelObject->GetTransform().SetParent(&screens->GetTransform());
        panel = panelObject->AddComponent<game::WorldTaskCanvas>();
        panel->taskSpawnTransform = &panelObject->GetTransform();
        registry->allCanvases.emplace_back(panel.Get());
        screens->SetActive(true);
        wrench.TaskID = "Wrench";
        bonus.TaskID = "Bonus";
        bonus.IsOptional = true;
        for (GameplayTask* task : {&wrench, &bonus}) {
            task->DisplayPrefab = engine::Assets::Load<engine::Template>("templates/screens/TaskRow");
            // Records each announcement, so a test can tell a task that is merely marked as done
            // from one that has just been announced.
            task->OnTaskCompleted.Add([this](GameplayTask* done) { completed.push_back(done->TaskID); });
        }
    }
    /// The level's objects go and a new process starts on the stored level.
    void Restart() {
        engine::Object::DestroyImmediate(&gameManager->GetGameObject());
        engine::Object::DestroyImmediate(&chain->GetGameObject());
        // The panel is a child of this object and goes with it.
        engine::Object::DestroyImmediate(&registry->GetGameObject());
        // Fresh tasks have neither the completed flag nor the old listener. StartLevel adds a
        // listener again, and on reused tasks each completion would be recorded twice.
        wrench = GameplayTask();
        bonus = GameplayTask();
        completed.clear();
        // The reset comes before the level is read, so that it is taken from the prefs as in a new
        // process.
        GameManager::ResetProcessState();
        StartLevel(GameManager::LevelOnCurrent());
    }

    engine::Ref<GameManager> gameManager;
    engine::Ref<TaskManager> chain;
    engine::Ref<game::UICanvasManager> registry;
    engine::Ref<game::WorldTaskCanvas> panel;
    GameplayTask wrench;
    GameplayTask bonus;
    std::vector<std::string> completed;
};

TEST_F(GameplayTaskTest, ACompletedTaskIsStoredForItsLevelAndStaysDoneAfterARestart) {
    StartLevel(12);
    wrench.Initialize();
    bonus.Initialize();
    EXPECT_EQ(IDs(chain->RequiredTasks()), std::vector<std::string>{"Wrench"});
    EXPECT_EQ(IDs(chain->OptionalTasks()), std::vector<std::string>{"Bonus"});
    wrench.TaskCompleted();
    // A repeated completion is ignored: the task is announced once and its key stays at 1.
    wrench.TaskCompleted();
    EXPECT_EQ(completed, std::vector<std::string>{"Wrench"});
    EXPECT_EQ(engine::Prefs::GetInt("Wrench12", 0), 1);

    Restart();
    wrench.Initialize();
    bonus.Initialize();
    EXPECT_TRUE(wrench.IsCompleted);
    EXPECT_FALSE(bonus.IsCompleted);
    // Done before the restart: not open in the chain, still shown, and never announced again.
    EXPECT_TRUE(chain->RequiredTasks().empty());
    EXPECT_EQ(Shown(*panel), (std::vector<std::string>{"Wrench", "Bonus"}));
    wrench.TaskCompleted();
    EXPECT_TRUE(completed.empty());
}

TEST_F(GameplayTaskTest, WinningTheLevelDeletesTheKeysOfTheLevelJustWon) {
    StartLevel(3);
    wrench.Initialize();
    bonus.Initialize();
    wrench.TaskCompleted();
    bonus.TaskCompleted();
    engine::Prefs::Save();
    // The keys deleted are those of level 3, where the tasks were done, although the win itself
    // moves the level on to 4.
    gameManager->WinGame();
    EXPECT_EQ(GameManager::LevelOnCurrent(), 4);
    EXPECT_FALSE(engine::Prefs::HasKey("Wrench3"));
    EXPECT_FALSE(engine::Prefs::HasKey("Bonus3"));
    // A second win reaches the task no more.
    engine::Prefs::SetInt("Wrench3", 1);
    // This win moves the level from 4 to 5, which is why the restarted task below is stored under
    // Wrench5.
    gameManager->WinGame();
    EXPECT_TRUE(engine::Prefs::HasKey("Wrench3"));

    // The next level starts open.
    Restart();
    wrench.Initialize();
    EXPECT_FALSE(wrench.IsCompleted);
    EXPECT_EQ(wrench.TaskSaveString(), "Wrench5");
}

TEST_F(GameplayTaskTest, ATaskWhoseOwnerWentFirstIsNotCalledAtTheWin) {
    StartLevel(2);
    {
        // The task lives only inside this block. It is completed and then destroyed before the
        // win, so a manager that still called it would touch a dead object.
        GameplayTask shortLived;
        shortLived.TaskID = "Short";
        shortLived.Initialize();
        shortLived.TaskCompleted();
    }
    gameManager->WinGame();
    // The record was gone; its key stays as the level's leftovers.
    EXPECT_EQ(engine::Prefs::GetInt("Short2", 0), 1);
}

} // namespace
