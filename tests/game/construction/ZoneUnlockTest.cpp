/*
 * Checks lock conditions by themselves, then wired to zones, map pins and the locked-zone screen.
 * A condition compares the current level and the number of zones unlocked with its own
 * requirements; a successful unlock raises that number and informs the other conditions, which is
 * how pins change their labels without being asked. The level, the preferences and the unlock
 * count are shared by all conditions, so tests set them before initialising a condition or
 * building the zones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldTutorialController.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/ZoneLockedCanvas.h"
#include "tests/game/construction/CityVehicle.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Prefs;
using game::ScriptableLockCondition;
using ZoneState = game::ConstructionTileGroupManager::TileGroupState;

// A requirement of 0 is met from the start. The ID becomes part of the preference key, so "First"
// stores its unlock under ConstUnlock_First. The result is not initialised yet: that is left to
// the test or to the zone it is given to.
std::unique_ptr<ScriptableLockCondition> Condition(const char* id, int level, int zones) {
    auto made = std::make_unique<ScriptableLockCondition>();
    made->ID = id;
    made->LevelOnCondition = level;
    made->RequiredUnlockNumberCondition = zones;
    return made;
}

class LockConditionTest : public testing_support::EngineTest {
protected:
    // Runs before each test body, as the framework builds a new fixture for every test.
    LockConditionTest() { game::RegisterGameTypes(); }
};

TEST_F(LockConditionTest, MetByTheDayReachedAndTheZonesUnlocked) {
    struct Case {
        int level, zones;      // the condition
        int levelOn, unlocked; // the game
        bool unlockable;
    };
    // Both requirements must hold, and reaching the exact number is enough. Day 9 does not make up
    // for a missing zone in the fourth row, while level 4 with three zones meets 4 and 1 in the
    // last.
    const Case cases[] = {
        {0, 0, 0, 0, true},  {3, 0, 2, 0, false}, {3, 0, 3, 0, true},
        {0, 2, 9, 1, false}, {0, 2, 0, 2, true},  {4, 1, 4, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.level << "/" << c.zones << " at " << c.levelOn << "/" << c.unlocked);
        // The count and the level are set before Initialize, so the condition starts from this
        // row's values.
        Prefs::SetInt("TotalTileSetUnlockNumber", c.unlocked);
        game::GameManager::SetLevelOnCurrent(c.levelOn);
        auto condition = Condition("A", c.level, c.zones);
        condition->Initialize();
        EXPECT_EQ(condition->IsUnlockable(), c.unlockable);
    }
}

TEST_F(LockConditionTest, AnUnlockCountsOnceAndTellsEveryCondition) {
    engine::GameObject* bank = engine::GameObject::Create("Currencies");
    // Declared before the conditions, so it is destroyed after them; the manager is handed a plain
    // pointer and the test keeps the ownership.
    auto gems = std::make_unique<game::ScriptableCurrency>();
    bank->AddComponent<game::CurrencyManager>()->Gems = gems.get();
    auto first = Condition("First", 0, 0);
    auto second = Condition("Second", 0, 1);
    // Before any condition has asked for it, the count is -1, meaning not loaded. The question to
    // the second condition loads it as 0, which is short of the one zone it needs.
    EXPECT_EQ(ScriptableLockCondition::TotalTileSetUnlockNumber(), -1);
    EXPECT_FALSE(second->IsUnlockable()) << "the count loads on first use";
    EXPECT_EQ(ScriptableLockCondition::TotalTileSetUnlockNumber(), 0);
    first->Initialize();
    second->Initialize();
    second->Initialize();
    std::vector<bool> told;
    second->OnUnlockableStatusChanged.Add([&](bool value) { told.push_back(value); });
    // Starts as true so that the check below also fails if the listener is not called at all.
    bool flagDuringUnlock = true;
    first->OnUnlocked.Add([&](ScriptableLockCondition* c) { flagDuringUnlock = c->IsUnlocked(); });

    // Refused, as no zone is unlocked yet. The first condition's unlock then raises the count from
    // 0 to 1, which meets the second one's requirement and makes it report true. A repeated unlock
    // of the first is refused and leaves the count at 1.
    EXPECT_FALSE(second->TryUnlockThis());
    ASSERT_TRUE(first->TryUnlockThis());
    EXPECT_FALSE(flagDuringUnlock) << "listeners run before the flag is set";
    EXPECT_TRUE(first->IsUnlocked());
    EXPECT_TRUE(first->IsUnlockable());
    EXPECT_EQ(Prefs::GetInt("ConstUnlock_First"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalTileSetUnlockNumber"), 1);
    EXPECT_EQ(told, std::vector<bool>{true}) << "once, though initialised twice";
    EXPECT_FALSE(first->TryUnlockThis());
    EXPECT_EQ(ScriptableLockCondition::TotalTileSetUnlockNumber(), 1);

    // The listener is called again although the answer has not changed, so receivers must cope
    // with the same value twice.
    gems->IncrementValue(5.0f);
    EXPECT_EQ(told, (std::vector<bool>{true, true})) << "a gem change re-tells";
}

/// Two zones with pins and the locked-zone screen, on a store the test prepares.
class ZonePinTest : public testing_support::EngineTest {
protected:
    ZonePinTest() { game::RegisterGameTypes(); }

    // Expects the level and the conditions to be set beforehand and makes one zone for each
    // condition, in order. Zones and pins are appended, so both lists must be emptied before a
    // second call.
    void Build() {
        engine::GameObject* canvases = engine::GameObject::Create("Canvases");
        screens = canvases->AddComponent<game::UICanvasManager>();
        engine::GameObject* screenObject = engine::GameObject::Create("Zone Locked");
        screenObject->GetTransform().SetParent(&canvases->GetTransform(), false);
        screen = screenObject->AddComponent<game::ZoneLockedCanvas>();
        screen->unlockZoneText = Label("Screen Zones", screenObject);
        screen->reachLevelText = Label("Screen Day", screenObject);
        screen->anim = screenObject->AddComponent<engine::Animator>();
        screen->canAffordDescriptionParent = engine::GameObject::Create("Met");
        screen->cantAffordDescriptionParent = engine::GameObject::Create("Unmet");
        // Starts hidden, so that a later active state proves that a pin opened it. The screen is
        // found through the manager's canvas list, which it joins on the next line.
        screenObject->SetActive(false);
        screens->allCanvases.emplace_back(screen);
        construction_test::CityVehicle::Create();
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            engine::GameObject* zoneObject = engine::GameObject::Create("Zone");
            // The zone stays switched off while it is put together, so that its start code does
            // not run before the index, the condition and the pin are in place. Switching it on
            // below is what starts it.
            zoneObject->SetActive(false);
            engine::GameObject* pinObject = engine::GameObject::Create("Pin");
            pinObject->GetTransform().SetParent(&zoneObject->GetTransform(), false);
            auto* pin = pinObject->AddComponent<game::TileSectionActivationIndicator>();
            pin->unlockZoneText = Label("Zones", pinObject);
            pin->reachLevelText = Label("Day", pinObject);
            auto* zone = zoneObject->AddComponent<game::ConstructionTileGroupManager>();
            zone->TileGroupIndex = static_cast<int>(i);
            // Without trash an unlock leads straight to CleanedConstruction, so these tests need
            // no cleaning.
            zone->isTrashTile = false;
            zone->lockCondition = conditions[i].get();
            zone->tileSectionActivationIndicator = pin;
            zoneObject->SetActive(true);
            zones.push_back(zone);
            pins.push_back(pin);
        }
        RunFrames(4);
    }

    static engine::Text* Label(const char* name, engine::GameObject* parent) {
        engine::GameObject* made = engine::GameObject::Create(name);
        made->GetTransform().SetParent(&parent->GetTransform(), false);
        return made->AddComponent<engine::Text>();
    }

    // Expects the label to be set: it is used without a test for null.
    static std::string Shown(const engine::Ref<engine::Text>& label) {
        return label->GetGameObject().ActiveSelf() ? label->GetText() : "hidden";
    }

    // Owned here and lent to the zones as plain pointers. They outlive the zones, so a test can
    // destroy the zones and build them again on the same conditions.
    std::vector<std::unique_ptr<ScriptableLockCondition>> conditions;
    // The engine owns the zones and pins. Each pin is a child of its zone, so the same index in
    // both lists belongs together and destroying a zone takes its pin along.
    std::vector<game::ConstructionTileGroupManager*> zones;
    std::vector<game::TileSectionActivationIndicator*> pins;
    game::UICanvasManager* screens = nullptr;
    game::ZoneLockedCanvas* screen = nullptr;
};

TEST_F(ZonePinTest, PinsShowTheRequirementsAndTheScreenUnlocksTheZone) {
    game::GameManager::SetLevelOnCurrent(0);
    conditions.push_back(Condition("Zone0", 0, 0));
    conditions.push_back(Condition("Zone1", 4, 0));
    conditions.push_back(Condition("Zone2", 0, 1));
    Build();
    EXPECT_EQ(Shown(pins[0]->unlockZoneText), "hidden");
    EXPECT_EQ(Shown(pins[0]->reachLevelText), "hidden");
    EXPECT_EQ(Shown(pins[1]->reachLevelText), "Reach Day 5 <sprite=0>");
    EXPECT_EQ(Shown(pins[2]->unlockZoneText), "Unlock Zones 0/1 <sprite=0>");
    // Counts the zones that could be unlocked now, not those already unlocked. At first that is
    // zone 0 alone; once it is bought it drops out and zone 2 comes in, so the number stays 1.
    EXPECT_EQ(game::TileSectionActivationIndicator::GetNumberUnlocked(), 1);

    pins[0]->OnSelectedStatusChanged(true);
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen->LockCondition(), conditions[0].get());
    EXPECT_TRUE(screen->Purchaseable());
    EXPECT_TRUE(screen->canAffordDescriptionParent->ActiveSelf());
    RunFrames(40);
    EXPECT_FLOAT_EQ(zones[0]->GetTransform().Position().y, -2.5f) << "previewed";
    // Calls the end of the button press directly, with no animation to wait for. The zone leaves
    // its preview height of -2.5 and stands at 0 within the call.
    screen->OnButtonPressCompleted();
    EXPECT_EQ(zones[0]->CurrentState(), ZoneState::CleanedConstruction);
    EXPECT_FLOAT_EQ(zones[0]->GetTransform().Position().y, 0.0f);
    EXPECT_FALSE(screen->Purchaseable());
    EXPECT_EQ(Shown(pins[2]->unlockZoneText), "Unlock Zones 1/1 <sprite=1>") << "without another event";
    EXPECT_EQ(game::TileSectionActivationIndicator::GetNumberUnlocked(), 1) << "zone 2 now, zone 0 done";

    // A reload of the scene counts only its own pins.
    for (game::ConstructionTileGroupManager* zone : zones) {
        engine::Object::DestroyImmediate(&zone->GetGameObject());
    }
    // The pointers in both lists are dead after the loop above, and Build would append the new
    // ones behind them.
    zones.clear();
    pins.clear();
    EXPECT_EQ(game::TileSectionActivationIndicator::GetNumberUnlocked(), 0);
    // The preferences survive the rebuild: zone 0 loads as clean and the count is still 1, so zone
    // 2 can be unlocked. Level 4 now meets zone 1's requirement, shown as Day 5, which makes two.
    game::GameManager::SetLevelOnCurrent(4);
    Build();
    EXPECT_EQ(zones[0]->CurrentState(), ZoneState::CleanedConstruction);
    EXPECT_EQ(Shown(pins[1]->reachLevelText), "Reach Day 5 <sprite=1>");
    EXPECT_EQ(game::TileSectionActivationIndicator::GetNumberUnlocked(), 2);
}

TEST_F(ZonePinTest, ALockedPinHidesItsKindWhileTheConstructionTutorialRuns) {
    game::GameManager::SetLevelOnCurrent(0);
    // Level 4 is out of reach at level 0, so the pin stays locked in both rounds.
    conditions.push_back(Condition("Zone0", 4, 0));
    Build();
    engine::GameObject* marker = engine::GameObject::Create("Residential Kind");
    pins[0]->residentialParentUnlockType = marker;
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "tutorial running" : "no tutorial");
        game::ConstructionWorldTutorialController::TutorialActive = running;
        // The marker was attached after Build, so the pin is told to refresh by hand. The round
        // without a tutorial comes first and shows that it is the tutorial, not the refresh
        // itself, that hides the marker.
        pins[0]->UpdateStatus(false, false);
        EXPECT_EQ(marker->ActiveSelf(), !running);
    }
}

} // namespace
