/*
 * Checks when claimed world items reach the store and what a later load makes of the list. A claim
 * travels from the item's event to the save controller, which writes the item's number to
 * "SaveString" at once or after a wait. Restart plays the end of one process and the start of the
 * next over the same file, so fresh items show through their removal counts what was really kept.
 * The controller must be alive when the quit is sent, since that is when waiting claims are
 * written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/control/GameManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/gameplay/interfaces/ILoadableItem.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::WorldGameSaveController;

/// A claimable world item that records its removal at load.
class ClaimItem : public engine::Behaviour, public game::ILoadableItem {
public:
    bool instant = false;
    // A count instead of a flag, so that an item listed twice in the store shows two removals.
    int removals = 0;

    bool ForceInstantSave() const override { return instant; }
    void OnLoadRemoveItem() override { ++removals; }
    void Claim() { OnClaimed.Invoke(this); }
};

/// A level scene with a game manager, a level item save and items numbered 10, 20, ... (the first
/// instant, the others deferred), over a key-value store on disk.
class WorldGameSaveControllerTest : public game_fixtures::GameTest {
protected:
    static constexpr int kItems = 4;

    WorldGameSaveControllerTest() { Open(); }
    // This body runs before the members are destroyed, so Prefs lets go of the store on disk while
    // its folder still exists.
    ~WorldGameSaveControllerTest() override {
        engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    }

    /// The scene's objects are created (over the store on disk) and started.
    void Open() {
        engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(folder.Path() / "prefs.db"));
        manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        engine::GameObject* saveObject = engine::GameObject::Create("Save");
        // The controller must not start before allSavableItems is filled, because it matches the
        // stored numbers against that list.
        saveObject->SetActive(false);
        save = saveObject->AddComponent<WorldGameSaveController>();
        // Open also runs from Restart; entries of the previous scene would shift the positions
        // that the tests use.
        items.clear();
        for (int i = 0; i < kItems; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Item" + std::to_string(i));
            ClaimItem* item = object->AddComponent<ClaimItem>();
            item->instant = i == 0;
            game::SaveableWorldGameplayItem* link = object->AddComponent<game::SaveableWorldGameplayItem>();
            // Position and stored number differ: items[2] is written as 30.
            link->Index = (i + 1) * 10;
            save->allSavableItems.emplace_back(link);
            items.emplace_back(item);
        }
        saveObject->SetActive(true);
        RunFrames(1);
    }
    /// The process ends without another frame, and a new one opens the level again.
    void Restart() {
        // The quit comes first, while the controller can still write a waiting claim. After that
        // the objects and the static state go, and only the store carries anything over.
        engine->SendApplicationQuit();
        engine::Object::DestroyImmediate(&manager->GetGameObject());
        engine::Object::DestroyImmediate(&save->GetGameObject());
        for (const auto& item : items) {
            engine::Object::DestroyImmediate(&item->GetGameObject());
        }
        game::GameManager::ResetProcessState();
        Open();
    }
    // The default tells a missing entry apart from a stored list.
    std::string Stored() const { return engine::Prefs::GetString("SaveString", "<none>"); }
    std::vector<int> Removals() const {
        std::vector<int> removals;
        for (const auto& item : items) {
            removals.push_back(item->removals);
        }
        return removals;
    }

    prefs_testing::TempFolder folder;
    engine::Ref<game::GameManager> manager;
    engine::Ref<WorldGameSaveController> save;
    std::vector<engine::Ref<ClaimItem>> items;
};

TEST_F(WorldGameSaveControllerTest, WritesInstantClaimsAtOnceAndDeferredOnes2RealSecondsAfterTheLast) {
    // Each step: real seconds of frames, then a claim (-1: none), then the stored list.
    struct Step {
        const char* what;
        float seconds;
        int claim;
        float timeScale;
        const char* stored;
    };
    // The second claim comes 1.5 s after the first. A wait counted from the first would end during
    // the third step, yet nothing is written until 1.9 + 0.2 = 2.1 s after the second.
    const Step steps[] = {
        {"a deferred claim waits", 0.0f, 1, 1.0f, "<none>"},
        {"a second one 1.5 s later restarts the wait", 1.5f, 2, 1.0f, "<none>"},
        {"1.9 s after the last nothing yet", 1.9f, -1, 1.0f, "<none>"},
        {"past 2 s both are written at once", 0.2f, -1, 1.0f, "20,30"},
        {"an instant claim is written at once", 0.0f, 0, 1.0f, "20,30,10"},
        {"a deferred claim while paused", 0.0f, 3, 0.0f, "20,30,10"},
        {"the pause does not hold the write back", 2.2f, -1, 0.0f, "20,30,10,40"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        engine::Time::SetTimeScale(step.timeScale);
        // Adding 0.5 rounds to the nearest whole frame: 1.9 s gives 19 frames of 0.1 s, even if
        // the product falls just below 19.
        RunFrames(static_cast<int>(step.seconds * 10.0f + 0.5f), 0.1f);
        if (step.claim >= 0) {
            items[static_cast<std::size_t>(step.claim)]->Claim();
        }
        EXPECT_EQ(Stored(), step.stored);
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(WorldGameSaveControllerTest, AClaimStillWaitingIsWrittenOnQuitFocusAndDisable) {
    struct Case {
        const char* what;
        // A plain function pointer takes lambdas without captures, so the engine and the
        // controller are passed in.
        void (*send)(engine::Engine&, WorldGameSaveController&);
    };
    // Disable has to stay last, because it leaves the controller inactive.
    const Case cases[] = {
        {"quit",
         [](engine::Engine& e, WorldGameSaveController&) {
             e.SendApplicationQuit();
         }},
        {"focus lost",
         [](engine::Engine& e, WorldGameSaveController&) {
             e.SendApplicationFocus(false);
         }},
        {"disable",
         [](engine::Engine&, WorldGameSaveController& s) {
             s.GetGameObject().SetActive(false);
         }},
    };
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items[1]->Claim();
        // Half a second is well within the 2 s wait, so a write seen after the event comes from
        // the event. The same item is claimed in each case and repeats are kept for now: "20",
        // "20,20", "20,20,20".
        RunFrames(5, 0.1f);
        expected += expected.empty() ? "20" : ",20";
        ASSERT_NE(Stored(), expected) << "written before the event";
        c.send(*engine, *save);
        EXPECT_EQ(Stored(), expected);
        EXPECT_FALSE(save->WaitingForSave());
    }
}

TEST_F(WorldGameSaveControllerTest, ClaimsMadeJustBeforeAQuitAreGoneAfterARestartUntilTheLevelIsWon) {
    items[0]->Claim();
    items[2]->Claim();
    RunFrames(5, 0.1f); // quit 0.5 s after the deferred claim
    Restart();
    EXPECT_EQ(Removals(), (std::vector<int>{1, 0, 1, 0}));
    // No frame runs between this claim and the quit, and the item is still kept, along with the
    // two from the first run.
    items[3]->Claim();
    Restart();
    EXPECT_EQ(Removals(), (std::vector<int>{1, 0, 1, 1}));

    manager->WinGame();
    EXPECT_EQ(Stored(), "<none>");
    items[1]->Claim();
    // Three seconds exceed the wait, so a write that was merely delayed would show here. The
    // restart below proves that the quit does not write the claim either.
    RunFrames(30, 0.1f);
    EXPECT_EQ(Stored(), "<none>") << "nothing written after the win";
    Restart();
    EXPECT_EQ(Removals(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(WorldGameSaveControllerTest, LoadSkipsWhatIsNotAnItemAndTheTenthWriteDropsRepeats) {
    // Each entry tests one rule: x is no number and is dropped, 999 and -1 match no item and are
    // logged, and the repeated 20 removes its item twice.
    engine::Prefs::SetString("SaveString", "20,x,40,999,-1,20");
    engine::Prefs::Save();
    Restart();
    EXPECT_EQ(Removals(), (std::vector<int>{0, 2, 0, 1}));
    EXPECT_EQ(save->LoadList(), (std::vector<int>{20, 40, 20}));
    EXPECT_EQ(log.CountContaining("stored item 999 matches no item"), 1);
    EXPECT_EQ(log.CountContaining("stored item -1 matches no item"), 1);
    std::string expected = "20,40,20";
    // Nine writes append to the list, repeats included. The tenth keeps the first occurrence of
    // each number, which shrinks "20,40,20" and its ten 10s to "20,40,10".
    for (int write = 1; write <= 10; ++write) {
        items[0]->Claim();
        expected += ",10";
        EXPECT_EQ(Stored(), write < 10 ? expected : "20,40,10") << write;
    }
}

} // namespace
