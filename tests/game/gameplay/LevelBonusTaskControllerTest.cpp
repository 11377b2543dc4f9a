/*
 * Tests when a level offers the choice between a free and a premium bonus task, and when it puts
 * an earlier choice back into the scene. StartLevel stores the level and the earlier choice first,
 * then builds the game manager, the screens and the controller, and runs one frame. The
 * parameterized test looks for placed objects after that frame, then switches the game to InGame
 * and checks whether the choice screen received both tasks.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ConfigurableTask.h"
#include "game/control/GameManager.h"
#include "game/gameplay/LevelBonusTaskController.h"
#include "game/ui/SelectTaskCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "tests/game/control/GameFixture.h"

namespace {

using engine::GameObject;
using game::ConfigurableTask;
using game::GameManager;

/// A level with its game manager, the screen registry with the bonus-task choice, and the bonus task
/// controller offering a free items hunt and a premium bonus zone.
class LevelBonusTaskControllerTest : public game_fixtures::GameTest {
protected:
    // Each template's name equals the SelectionID of its task, so a placed world object can be
    // found by the same string that is stored as the choice.
    LevelBonusTaskControllerTest()
        : freeWorld("templates/FindItems", engine::Json::parse(R"({"name": "FindItems"})")),
          premiumWorld("templates/BonusZone", engine::Json::parse(R"({"name": "BonusZone"})")) {
        free.SelectionID = "FindItems";
        free.WorldObject = &freeWorld;
        premium.SelectionID = "BonusZone";
        premium.WorldObject = &premiumWorld;
    }
    // The level and the stored choice have to be set before the components exist, since they are
    // read when play starts. An empty string writes no preference at all, which stands for a
    // player who has not chosen yet.
    void StartLevel(int level, const std::string& stored) {
        GameManager::SetLevelOnCurrent(level);
        if (!stored.empty()) {
            engine::Prefs::SetString("CurrentTask", stored);
        }
        gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject* screens = GameObject::Create("Screens");
        // The screens stay inactive until the choice canvas is in the registry's list, so the
        // registry wakes with the list complete.
        screens->SetActive(false);
        auto* registry = screens->AddComponent<game::UICanvasManager>();
        GameObject* choiceObject = GameObject::Create("Choice");
        choiceObject->GetTransform().SetParent(&screens->GetTransform());
        choice = choiceObject->AddComponent<game::SelectTaskCanvas>();
        registry->allCanvases.emplace_back(choice.Get());
        screens->SetActive(true);
        auto* controller = GameObject::Create("BonusTask")->AddComponent<game::LevelBonusTaskController>();
        // The tasks are set after AddComponent but before the first frame, which is when the
        // controller acts on them.
        controller->freeTask = &free;
        controller->premiumTask = &premium;
        RunFrames(1);
    }
    // Looks at root objects of the active scene only and compares the whole name, so an object
    // placed under a parent would not be found.
    bool Placed(const std::string& name) const {
        for (const GameObject* root : engine->ActiveScene().GetRootGameObjects()) {
            if (root->Name() == name) {
                return true;
            }
        }
        return false;
    }

    engine::Template freeWorld;
    engine::Template premiumWorld;
    ConfigurableTask free;
    ConfigurableTask premium;
    engine::Ref<GameManager> gameManager;
    engine::Ref<game::SelectTaskCanvas> choice;
};

// An empty stored value means no earlier choice, and a null placed value means that neither world
// object may appear. For example, {5, "FindItems", "FindItems", false} expects the free hunt in
// the scene and no offer, while {2, "Elsewhere", nullptr, true} expects an empty scene and an
// offer.
struct BonusCase {
    int level;
    const char* stored;
    const char* placed;
    bool offered;
};

class BonusChoiceTest : public LevelBonusTaskControllerTest,
                        public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusChoiceTest, TheChoiceIsPlacedAgainOrOfferedWhenPlayBeginsFromLevelTwo) {
    const BonusCase& c = GetParam();
    {
        StartLevel(c.level, c.stored);
        for (const char* name : {"FindItems", "BonusZone"}) {
            // The null check comes first because building a std::string from a null pointer is
            // undefined; with a null placed value both names must be absent.
            EXPECT_EQ(Placed(name), c.placed != nullptr && std::string(name) == c.placed) << name;
        }
        // Nothing is offered before the state changes, even in the cases that offer the tasks a
        // moment later.
        EXPECT_EQ(choice->FreeTask.Get(), nullptr);
        gameManager->SetGameState(GameManager::GameState::InGame);
        EXPECT_EQ(choice->FreeTask.Get(), c.offered ? &free : nullptr);
        EXPECT_EQ(choice->PremiumTask.Get(), c.offered ? &premium : nullptr);
        // The choice object was created active, so in the cases without an offer this also shows
        // that it has been hidden.
        EXPECT_EQ(choice->GetGameObject().ActiveSelf(), c.offered);
    }
}

// A stored choice that matches neither task is ignored.
INSTANTIATE_TEST_SUITE_P(Levels, BonusChoiceTest,
                         ::testing::Values(BonusCase{0, "", nullptr, false}, BonusCase{1, "", nullptr, false},
                                           BonusCase{2, "", nullptr, true},
                                           BonusCase{2, "Elsewhere", nullptr, true},
                                           BonusCase{5, "FindItems", "FindItems", false},
                                           BonusCase{5, "BonusZone", "BonusZone", false}));

} // namespace
