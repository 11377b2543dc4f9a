/*
 * Builds a small level in code and checks how a bonus chest and a quest giver react to the
 * vehicle, to screens being closed and to a stored save. The fixture's constructor sets up the
 * screens; MakeChest and MakeGiver then build the object under test and pass its save links to
 * StartSave, which replaces the save controller and runs a frame. Claimed indices travel through
 * the "SaveString" preference, so building again with that string plays a return visit. The tests
 * move the vehicle or invoke the pad's event, run frames and read the object states back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/RegisterGameTypes.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/BonusChestController.h"
#include "game/gameplay/CollectableQuestItem.h"
#include "game/gameplay/QuestgiverController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/ui/PickPowerupCanvas.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::GameObject;
using engine::Vector3;
using game::BonusChestController;
using game::QuestgiverController;

constexpr Vector3 kChest{10.0f, 0.0f, 10.0f};
constexpr Vector3 kAway{-10.0f, 0.0f, 30.0f};
// The three indices must differ because the items share one stored list: the quest item followed
// by the quest reads "20,7".
constexpr int kChestIndex = 4;
constexpr int kQuestIndex = 7;
constexpr int kItemIndex = 20;
// Frames enough for any prompt here to be typed out.
constexpr int kTypeFrames = 180;

/// A level with the screen registry holding the powerup choice and the prompt box, and a level item save
/// that the items made next join.
class BonusItemsTest : public VehicleTest {
protected:
    BonusItemsTest() {
        game::RegisterGameTypes();
        // Level 2 is the lowest level on which the chest stays switched on, so tests that need a
        // chest can rely on this default.
        game::GameManager::SetLevelOnCurrent(2);
        GameObject* registryObject = GameObject::Create("Registry");
        // Held off until allCanvases is filled, so the registry wakes with its complete list of
        // screens.
        registryObject->SetActive(false);
        auto* registry = registryObject->AddComponent<game::UICanvasManager>();
        choice = Child(registryObject, "PickPowerupCanvas")->AddComponent<game::PickPowerupCanvas>();
        choice->exitButtonObject = Child(&choice->GetGameObject(), "Exit");
        // Its closing clip switches the screen off, so a closed screen shows as off.
        choice->anim = choice->GetGameObject().AddComponent<engine::Animator>();
        choice->anim->SetController(engine::LoadAnimatorController("animators/ScreenOpenClose"));
        // Each screen is switched off by its own flag, so activating the registry above it does
        // not open it, and ChoiceOpen can read that flag directly.
        choice->GetGameObject().SetActive(false);
        box = Child(registryObject, "Prompts")->AddComponent<game::ConstructionModeTutorialDisplayCanvas>();
        box->GetGameObject().SetActive(false);
        registry->allCanvases = {engine::Ref<game::UICanvasElement>(choice),
                                 engine::Ref<game::UICanvasElement>(box)};
        registryObject->SetActive(true);
    }

    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform().SetParent(&parent->GetTransform(), false);
        return child;
    }

    /// Starts a level item save over the links, with the stored list of an earlier visit.
    void StartSave(const std::vector<game::SaveableWorldGameplayItem*>& links, const std::string& stored) {
        // An empty string leaves the preference as it is instead of clearing it. A test that needs
        // an empty list after an earlier round has to call DeleteAll first, as the quest tests do.
        if (!stored.empty()) {
            engine::Prefs::SetString("SaveString", stored);
        }
        // The controller of the previous visit goes away at once, so two of them do not work on
        // the same preference.
        if (save) {
            GameObject::DestroyImmediate(&save->GetGameObject());
        }
        GameObject* object = GameObject::Create("Save");
        // The links are added while the object is off, so the controller wakes with the full list.
        object->SetActive(false);
        save = object->AddComponent<game::WorldGameSaveController>();
        for (game::SaveableWorldGameplayItem* link : links) {
            save->allSavableItems.emplace_back(link);
        }
        object->SetActive(true);
        // This frame lets the stored list take effect; the quest tests read isCompleted straight
        // after MakeGiver returns and depend on it.
        RunFrames(1);
    }
    static game::SaveableWorldGameplayItem* Link(GameObject* object, int index) {
        auto* link = object->AddComponent<game::SaveableWorldGameplayItem>();
        // This is the number that ends up in "SaveString" once the item is claimed.
        link->Index = index;
        return link;
    }

    game::PickPowerupCanvas* choice = nullptr;
    game::ConstructionModeTutorialDisplayCanvas* box = nullptr;
    // A Ref, because StartSave destroys the object and builds a new one: it is empty on the first
    // call and can be tested before each replacement.
    engine::Ref<game::WorldGameSaveController> save;
};

class BonusChestTest : public BonusItemsTest {
protected:
    // Builds the chest with its trigger and animator, then starts the save over its link. The
    // result turns false once the chest is destroyed, so a caller passing a list that holds 4 must
    // test it before using it.
    engine::Ref<BonusChestController> MakeChest(const std::string& stored = "") {
        GameObject* object = GameObject::Create("Chest");
        object->GetTransform().SetPosition(kChest);
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({3.0f, 3.0f, 3.0f});
        auto* chest = object->AddComponent<BonusChestController>();
        chest->anim = object->AddComponent<engine::Animator>();
        chest->anim->SetController(engine::LoadAnimatorController("animators/BonusChest"));
        engine::Ref<BonusChestController> made(chest); // a stored claim destroys it in the first frame
        StartSave({Link(object, kChestIndex)}, stored);
        return made;
    }
    /// Moves the vehicle and waits past the screens' closing clip.
    void Drive(Vector3 to) {
        player->GetTransform().SetPosition(to);
        RunFrames(30);
    }
    bool ChoiceOpen() const { return choice->GetGameObject().ActiveSelf(); }
};

TEST_F(BonusChestTest, TheFirstLevelsHaveNoChest) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        game::GameManager::SetLevelOnCurrent(level);
        engine::Ref<BonusChestController> chest = MakeChest();
        // On levels 0 and 1 the chest is switched off but not destroyed, which is why the Ref can
        // still be dereferenced here. At level 2 it stays on.
        EXPECT_EQ(chest->GetGameObject().ActiveSelf(), level >= 2);
        GameObject::DestroyImmediate(&chest->GetGameObject());
    }
}

TEST_F(BonusChestTest, DrivingInOpensTheChoiceWhichStaysWhileLockedAndLeavingItStillUsesTheChestUp) {
    engine::Ref<BonusChestController> chest = MakeChest();
    // The fixture does not hand the screen to the chest, so a match shows that the chest has found
    // it by itself before the vehicle arrives.
    ASSERT_EQ(chest->Canvas(), choice);
    Drive(kChest);
    ASSERT_TRUE(ChoiceOpen());
    EXPECT_TRUE(chest->anim->GetBool("Open"));
    EXPECT_EQ(chest->NumItemsInZone(), 1);
    // Driving away tests the lock only if the choice is locked by now, hence the assertion that
    // stops the test otherwise.
    ASSERT_TRUE(choice->IsLocked());
    Drive(kAway);
    EXPECT_TRUE(ChoiceOpen()) << "a locked choice stays up";
    EXPECT_EQ(chest->NumItemsInZone(), 0);
    Drive(kChest); // back in: the chest claims once only
    int claims = 0;
    // The listener joins after the second entry, so the single claim it counts comes from closing
    // the screen and not from driving in.
    chest->OnClaimed.Add([&](game::ILoadableItem*) { ++claims; });
    choice->OnExitButtonPressed(); // no powerup taken
    RunFrames(30);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_FALSE(chest);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(engine::Prefs::GetString("SaveString"), std::to_string(kChestIndex)) << "written at once";

    // The level again: the stored claim removes the chest, and driving there opens nothing.
    Drive(kAway);
    engine::Ref<BonusChestController> again = MakeChest(engine::Prefs::GetString("SaveString"));
    RunFrames(1);
    EXPECT_FALSE(again);
    Drive(kChest);
    EXPECT_FALSE(ChoiceOpen());
}

/// A quest giver on its pad, its quest item beside the vehicle and its two action lists showing a part
/// each of a reward object.
class QuestgiverTest : public BonusItemsTest {
protected:
    // Builds the item, the pad and the giver, then starts the save over the links of both quest
    // and item. The giver is switched on before the save starts, so a stored quest finds its
    // events already wired. Each call overwrites item and pad, so the caller destroys the old
    // objects through these pointers before calling again.
    QuestgiverController* MakeGiver(const std::string& reminder, const std::string& stored = "") {
        GameObject* itemObject = GameObject::Create("QuestItem");
        itemObject->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        item = itemObject->AddComponent<game::CollectableQuestItem>();
        GameObject* object = GameObject::Create("Questgiver");
        object->SetActive(false);
        pad = object->AddComponent<game::WorldGroundPlayerTrigger>();
        auto* giver = object->AddComponent<QuestgiverController>();
        giver->attachedQuestItem = item;
        giver->playerTrigger = pad;
        giver->exclamParent = Child(object, "Exclamation");
        giver->questTextStart = "Find my cat";
        giver->questTextReminder = reminder;
        giver->questTextCompleted = "Thank you";
        // Rewards of earlier calls are left in place; played and instant follow the newest one,
        // with both parts off so that an active part proves its list has run.
        GameObject* rewardObject = GameObject::Create("Reward");
        auto* reward = rewardObject->AddComponent<game::ScreenParts>();
        played = Child(rewardObject, "Played");
        instant = Child(rewardObject, "Instant");
        played->SetActive(false);
        instant->SetActive(false);
        // An entry holds a target, a method name and an argument: this one calls
        // ShowPart("Played") on the reward, which switches on the child of that name.
        giver->QuestCompleted.Add({reward, "ShowPart", std::string("Played")});
        giver->QuestCompletedInstant.Add({reward, "ShowPart", std::string("Instant")});
        object->SetActive(true);
        StartSave({Link(object, kQuestIndex), Link(itemObject, kItemIndex)}, stored);
        return giver;
    }
    bool Exclamation(const QuestgiverController& giver) const { return giver.exclamParent->ActiveSelf(); }
    /// The prompt on screen once typed out, or "" when the box shows none.
    std::string Prompt() {
        RunFrames(kTypeFrames);
        return box->IsActive() ? box->ShownText() : "";
    }

    game::CollectableQuestItem* item = nullptr;
    game::WorldGroundPlayerTrigger* pad = nullptr;
    engine::Ref<GameObject> played;
    engine::Ref<GameObject> instant;
};

TEST_F(QuestgiverTest, PromptsRunFromStartToReminderToCompletionAndTheClosedPromptClaims) {
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* prompt;
        bool exclamation;
    };
    for (const char* reminder : {"Still no cat?", ""}) {
        SCOPED_TRACE(reminder);
        // Without this the second round would start from the "20,7" left by the first and find its
        // quest already done.
        engine::Prefs::DeleteAll();
        QuestgiverController* giver = MakeGiver(reminder);
        EXPECT_TRUE(Exclamation(*giver));
        // The steps build on each other and must keep this order. The mark is on before the first
        // visit, goes off with it, returns when the item is collected and goes off again on the
        // visit that hands it in.
        const Step steps[] = {
            {"first visit", [&] { pad->OnActivationStatusChanged.Invoke(true); }, "Find my cat", false},
            {"leaving the pad",
             [&] {
                 box->ClearAll();
                 // With the reminder "" the next visit is expected to leave the box without a
                 // prompt, just as this step does.
                 pad->OnActivationStatusChanged.Invoke(false);
             },
             "", false},
            {"second visit", [&] { pad->OnActivationStatusChanged.Invoke(true); }, reminder, false},
            {"item collected",
             [&] {
                 box->ClearAll();
                 item->OnPlayerEnteredZone(player);
                 // Collecting takes some frames, so the step waits for the flag, up to 600 of
                 // them. A failed ASSERT here returns from the lambda alone; the loop below still
                 // carries on with its checks.
                 ASSERT_TRUE(RunUntil([&] { return item->IsCollected; }, 600));
             },
             "", true},
            {"visit with the item", [&] { pad->OnActivationStatusChanged.Invoke(true); }, "Thank you", false},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            EXPECT_EQ(Prompt(), step.prompt);
            EXPECT_EQ(Exclamation(*giver), step.exclamation);
        }
        EXPECT_TRUE(giver->isCompleted);
        EXPECT_FALSE(played->ActiveSelf()) << "the actions wait for the prompt to close";
        // The quest already counts as completed, yet the list holds just the item's 20. Closing
        // the prompt is what runs the actions and adds 7, within the ClearAll call and with no
        // frame in between.
        EXPECT_EQ(engine::Prefs::GetString("SaveString"), std::to_string(kItemIndex));
        box->ClearAll();
        EXPECT_TRUE(played->ActiveSelf());
        EXPECT_FALSE(instant->ActiveSelf());
        EXPECT_EQ(engine::Prefs::GetString("SaveString"),
                  std::to_string(kItemIndex) + "," + std::to_string(kQuestIndex));
        pad->OnActivationStatusChanged.Invoke(true);
        EXPECT_EQ(Prompt(), "") << "a completed quest says nothing more";
        GameObject::DestroyImmediate(&giver->GetGameObject());
        GameObject::DestroyImmediate(&item->GetGameObject());
    }
}

// Three stored lists give three starts: "20,7" completes the quest through the instant list, "20"
// skips the request and thanks the player on the first visit, and an empty list begins with the
// request.
TEST_F(QuestgiverTest, AReloadCompletesAStoredQuestAtOnceAndRemembersACarriedItem) {
    struct Case {
        const char* what;
        std::string stored;
        bool completed;
        const char* visitPrompt;
    };
    const Case cases[] = {
        {"quest done", std::to_string(kItemIndex) + "," + std::to_string(kQuestIndex), true, ""},
        {"item carried", std::to_string(kItemIndex), false, "Thank you"},
        {"nothing yet", "", false, "Find my cat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        QuestgiverController* giver = MakeGiver("", c.stored);
        EXPECT_EQ(giver->isCompleted, c.completed);
        // A restored quest runs QuestCompletedInstant and leaves QuestCompleted alone, so the two
        // reward parts tell the two ways of completing apart.
        EXPECT_EQ(instant->ActiveSelf(), c.completed);
        EXPECT_FALSE(played->ActiveSelf());
        EXPECT_EQ(Exclamation(*giver), !c.completed);
        pad->OnActivationStatusChanged.Invoke(true);
        EXPECT_EQ(Prompt(), c.visitPrompt);
        // In the carried case this closes the thanks and so claims the quest; DeleteAll at the top
        // of the next round removes that entry again.
        box->ClearAll();
        RunFrames(1);
        GameObject::DestroyImmediate(&giver->GetGameObject());
        GameObject::DestroyImmediate(&item->GetGameObject());
    }
}

} // namespace
} // namespace vehicle_fixtures
