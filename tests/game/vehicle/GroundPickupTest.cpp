/*
 * Puts pickups into a level, tells them that the player's sphere has reached them and checks the
 * reward, the stored claim and what becomes of the object. A pickup homes in on the player once it
 * is collectable and the sphere holds it, and pays out on arrival. Wrenches, blueprints and quest
 * items also record their index under SaveString, and a later load takes a claimed one out again;
 * a gem leaves no claim. The tests call the zone enter and exit methods themselves and step frames
 * for the rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/CurrencyManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/CollectableBlueprint.h"
#include "game/gameplay/CollectableGem.h"
#include "game/gameplay/CollectableQuestItem.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerInteractionController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::Vector3;
using game::GroundCollectable;

/// The level's currencies, its item save and one blueprint on top of the vehicle test's level.
class GroundPickupTest : public VehicleTest {
protected:
    GroundPickupTest() {
        cash.SaveString = "Cash";
        wrenches.SaveString = "Wrenches";
        gems.SaveString = "Gems";
        tickets.SaveString = "Tickets";
        engine::GameObject* currencyObject = engine::GameObject::Create("Currencies");
        // The manager's object stays inactive until the four currencies are assigned, so it does
        // not start without them. They are the fixture's own members, which lets a test read a
        // payout directly.
        currencyObject->SetActive(false);
        auto* currencies = currencyObject->AddComponent<game::CurrencyManager>();
        currencies->Cash = &cash;
        currencies->Wrenches = &wrenches;
        currencies->Gems = &gems;
        currencies->Tickets = &tickets;
        currencyObject->SetActive(true);
        blueprint.BuildingID = "Bank";
    }

    /// A pickup of the kind at a point, numbered in a new level item save that has started.
    template <typename T>
    T* Place(Vector3 at, int index, bool start = true) {
        engine::GameObject* saveObject = engine::GameObject::Create("Save");
        // The save object is switched on after the link is in its list, so the controller starts
        // with the pickup known and can match stored claims against its index.
        saveObject->SetActive(false);
        save = saveObject->AddComponent<game::WorldGameSaveController>();
        engine::GameObject* object = engine::GameObject::Create("Pickup");
        object->GetTransform().SetPosition(at);
        T* pickup = object->template AddComponent<T>();
        auto* link = object->AddComponent<game::SaveableWorldGameplayItem>();
        link->Index = index;
        save->allSavableItems.emplace_back(link);
        saveObject->SetActive(true);
        // With start false no frame has run yet, so the caller can still add listeners before a
        // stored claim takes effect.
        if (start) {
            RunFrames(1);
        }
        return pickup;
    }
    game::PlayerInteractionController* Sphere() const { return player->GetPlayerInteractionController(); }

    game::ScriptableCurrency cash, wrenches, gems, tickets;
    game::ScriptableBlueprint blueprint;
    // Refers to the save made by the latest Place call; the table tests destroy its object after
    // each case, so that the next one starts with a single save.
    engine::Ref<game::WorldGameSaveController> save;
};

TEST_F(GroundPickupTest, APickupHomesInEverFasterOnceTheSphereHoldsItAndWaitsUntilCollectable) {
    auto* wrench = Place<game::CollectableWrench>({0, 0, 40}, 3);
    wrench->IsCollectable = false;
    wrench->OnPlayerEnteredZone(player);
    RunFrames(10);
    EXPECT_EQ(wrench->Target(), nullptr) << "not collectable yet";
    int triggered = 0;
    wrench->OnPlayerTriggered.Add([&](GroundCollectable*, game::PlayerInteractionController* by) {
        ++triggered;
        EXPECT_EQ(by, Sphere());
    });
    // Allowing collection and leaving the zone happen with no frame between them, so no frame runs
    // with a collectable wrench inside the sphere.
    wrench->IsCollectable = true;
    wrench->OnPlayerExitZone(player);
    RunFrames(1);
    EXPECT_EQ(triggered, 0) << "the sphere no longer holds it";
    wrench->OnPlayerEnteredZone(player);
    RunFrames(59);
    EXPECT_EQ(triggered, 1);
    // After a second at 60 frames per second the step is about 0.5 per frame.
    EXPECT_NEAR(wrench->CollectSpeed(), 0.5f, 0.01f);
    const Vector3 before = wrench->GetTransform().Position();
    RunFrames(1);
    EXPECT_NEAR(Vector3::Distance(before, wrench->GetTransform().Position()), 0.5f, 0.02f);
    wrench->OnPlayerExitZone(player); // homing, once started, goes on
    // The wrench is destroyed on arrival and the Ref then tests false; the raw pointer must not be
    // used after the wait.
    engine::Ref<game::CollectableWrench> alive(wrench);
    EXPECT_TRUE(RunUntil([&] { return !alive; }, 120));
    EXPECT_EQ(triggered, 1);
    EXPECT_FLOAT_EQ(wrenches.Value(), 1.0f);
    EXPECT_EQ(engine::Prefs::GetString("SaveString"), "3") << "a wrench's claim is written at once";
}

TEST_F(GroundPickupTest, EachKindGrantsWhatItGivesAndClaimsOnlyWhatIsSaved) {
    struct Case {
        const char* kind;
        std::function<GroundCollectable*()> place;
        std::function<void()> check;
        const char* stored;
    };
    const Case cases[] = {
        {"wrench",
         [&] {
             return Place<game::CollectableWrench>({0, 0, 3}, 7);
         },
         [&] { EXPECT_FLOAT_EQ(wrenches.Value(), 1.0f); }, "7"},
        {"blueprint",
         [&] {
             auto* pickup = Place<game::CollectableBlueprint>({0, 0, 3}, 8);
             pickup->Initialize(&blueprint);
             return pickup;
         },
         [&] {
             EXPECT_EQ(engine::Prefs::GetInt("Unlocked_Bank"), 1);
             EXPECT_EQ(engine::Prefs::GetInt("NumBPCollectedNew"), 1);
         },
         "8"},
        {"quest item",
         [&] {
             return Place<game::CollectableQuestItem>({0, 0, 3}, 9);
         },
         [] {}, "9"},
        {"gem",
         [&] {
             return Place<game::CollectableGem>({0, 0, 3}, 10);
         },
         [&] { EXPECT_FLOAT_EQ(gems.Value(), 1.0f); }, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The store is wiped before the currencies are initialised and the pickup is placed, so
        // neither amounts nor claims of the previous case carry over.
        engine::Prefs::DeleteAll();
        wrenches.Initialize();
        gems.Initialize();
        GroundCollectable* pickup = c.place();
        int collected = 0;
        pickup->OnCollected.Add([&](GroundCollectable*) { ++collected; });
        pickup->OnPlayerEnteredZone(player);
        engine::Ref<engine::GameObject> object(&pickup->GetGameObject());
        // A collected pickup is either destroyed or switched off. The empty Ref is tested first,
        // so a destroyed object is not touched.
        EXPECT_TRUE(RunUntil([&] { return !object || !object->ActiveSelf(); }, 300));
        EXPECT_EQ(collected, 1);
        c.check();
        EXPECT_EQ(engine::Prefs::GetString("SaveString", "<none>"), c.stored);
        engine::Object::DestroyImmediate(&save->GetGameObject());
    }
}

// A claim from an earlier run still raises the found event for a wrench or blueprint, but must not
// pay or be written again.
TEST_F(GroundPickupTest, APickupClaimedBeforeIsRemovedAtLoadWithoutRewardOrNewClaim) {
    // Each kind: placed as taken before, with its found event counted; destroyed or switched off.
    struct Case {
        const char* kind;
        std::function<GroundCollectable*(int& found)> place;
        bool destroyed;
        int foundEvents;
    };
    const Case cases[] = {
        {"wrench",
         [&](int& found) {
             auto* wrench = Place<game::CollectableWrench>({0, 0, 3}, 4, false);
             wrench->OnWrenchCollected.Add([&found](game::CollectableWrench*) { ++found; });
             return wrench;
         },
         true, 1},
        {"blueprint",
         [&](int& found) {
             auto* slot = Place<game::CollectableBlueprint>({0, 0, 3}, 4, false);
             slot->OnBlueprintCollected.Add([&found](game::CollectableBlueprint*) { ++found; });
             return slot;
         },
         true, 1},
        {"quest item",
         [&](int&) {
             return Place<game::CollectableQuestItem>({0, 0, 3}, 4, false);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Written before Place, because the save controller is switched on inside it; 4 is the
        // index given to each pickup in the table.
        engine::Prefs::SetString("SaveString", "4");
        int found = 0;
        engine::Ref<GroundCollectable> pickup(c.place(found));
        RunFrames(1);
        EXPECT_EQ(found, c.foundEvents);
        EXPECT_EQ(!pickup, c.destroyed);
        // For a wrench or blueprint the cast gives null, so the flag is checked for the quest item
        // alone, which stays as an inactive object.
        if (auto* quest = dynamic_cast<game::CollectableQuestItem*>(pickup.Get())) {
            EXPECT_TRUE(quest->IsCollected);
        }
        EXPECT_TRUE(!pickup || !pickup->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(wrenches.Value(), 0.0f);
        EXPECT_EQ(engine::Prefs::GetInt("Unlocked_Bank"), 0);
        EXPECT_EQ(engine::Prefs::GetString("SaveString"), "4") << "no new claim was written";
        engine::Object::DestroyImmediate(&save->GetGameObject());
    }
}

TEST_F(GroundPickupTest, ABlueprintSlotShowsItsLookOrIsOnlySwitchedOffWithoutABlueprint) {
    auto* slot = Place<game::CollectableBlueprint>({0, 0, 30}, 1);
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    engine::GameObject* gold = engine::GameObject::Create("Gold");
    slot->blueprintParent = plain;
    slot->goldprintParent = gold;
    slot->Initialize(nullptr);
    EXPECT_FALSE(slot->GetGameObject().ActiveSelf());
    EXPECT_EQ(slot->Blueprint(), nullptr);
    EXPECT_TRUE(plain->ActiveSelf() && gold->ActiveSelf()) << "nothing else changes";
    // Initialize picks the look, so the type is set to Gold first; the call also turns the slot
    // back on after the null one switched it off.
    blueprint.ThisBlueprintType = game::ScriptableBlueprint::BlueprintType::Gold;
    slot->Initialize(&blueprint);
    EXPECT_TRUE(slot->GetGameObject().ActiveSelf());
    EXPECT_FALSE(plain->ActiveSelf());
    EXPECT_TRUE(gold->ActiveSelf());
}

} // namespace
} // namespace vehicle_fixtures
