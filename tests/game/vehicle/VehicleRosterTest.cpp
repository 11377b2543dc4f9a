/*
 * Checks how vehicle parts are handed out, collected, stored and turned into unlocked vehicles,
 * and how the current vehicle is remembered. A test builds a roster with MakeRoster, asks it for
 * parts through HandOut or TryGetNextVehicle, and compares the answers with the stored counts,
 * which are kept under each vehicle's VehicleString. To check what survives on disk, a test has
 * the prefs saved, calls Restart and then MakeRoster again, because Restart leaves the old roster
 * in place. The last two tests read shipped data instead of the fixture's vehicles.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UnlockVehicleCanvas.h"
#include "game/vehicle/CollectableVehiclePart.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/ScriptableVehiclePart.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::CollectableVehiclePart;
using game::ScriptableVehicle;
using game::ScriptableVehiclePart;
using game::VehicleUnlockManager;

/// A roster of a starter without parts (A), B with 3 parts and C with 2, in a world scene made anew on
/// each Restart over a store on disk.
class VehicleRosterTest : public game_fixtures::GameTest {
protected:
    // The body runs after the members are built, so the folder exists before the store opens a
    // file in it. A vehicle's VehicleString is also its key in the prefs, so the three must
    // differ.
    VehicleRosterTest() {
        engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(folder.Path() / "prefs.db"));
        a.VehicleString = "A";
        b.VehicleString = "B";
        c.VehicleString = "C";
        b.AllParts = {&parts[0], &parts[1], &parts[2]};
        c.AllParts = {&parts[3], &parts[4]};
        offer.IAPStatusString = "IAP_Offer";
    }
    // The body runs before the members are destroyed, so Prefs is moved to a memory store before
    // the folder that holds prefs.db goes away.
    ~VehicleRosterTest() override { engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>()); }

    /// A world scene's roster (the manager of an earlier scene is gone).
    VehicleUnlockManager& MakeRoster(std::vector<ScriptableVehicle*> vehicles) {
        // The old manager is destroyed at once, not at the end of a frame, so two rosters never
        // exist side by side. The Ref reads as null if a test has already destroyed the object,
        // and the step is then skipped.
        if (roster) {
            engine::Object::DestroyImmediate(&roster->GetGameObject());
        }
        engine::GameObject* object = engine::GameObject::Create("Roster");
        // The object stays inactive until the list is filled, so the manager does not come to life
        // with an empty roster.
        object->SetActive(false);
        roster = object->AddComponent<VehicleUnlockManager>();
        roster->allVehicles.assign(vehicles.begin(), vehicles.end());
        object->SetActive(true);
        return *roster;
    }
    /// What the next level start hands out, as "vehicle part-index".
    std::vector<std::string> HandOut(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            ScriptableVehicle* vehicle = nullptr;
            ScriptableVehiclePart* part = nullptr;
            // A failed call still adds an entry, so the result has exactly count entries and shows
            // at which call the parts ran out.
            if (!roster->TryGetNextVehicle(vehicle, part)) {
                out.push_back("none");
                continue;
            }
            // Subtracting the array's start gives the part's index, so &parts[3] handed out for C
            // reads "C 3". This holds only for parts that lie in the fixture's array.
            out.push_back(vehicle->VehicleString + " " + std::to_string(part - parts));
        }
        return out;
    }
    /// A new process over what is on disk.
    void Restart() {
        // Values not saved before this call are not on disk for the new store to read. The
        // vehicles outlive the restart as members, so the level each one holds is cleared as well
        // and has to be read again from the store.
        engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(folder.Path() / "prefs.db"));
        for (ScriptableVehicle* vehicle : {&a, &b, &c}) {
            vehicle->ClearCurrentLevel();
        }
    }

    // Declared before the other members, so it is destroyed after them.
    prefs_testing::TempFolder folder;
    ScriptableVehiclePart parts[5];
    ScriptableVehicle a, b, c;
    game::ScriptableIAP offer;
    engine::Ref<VehicleUnlockManager> roster;
};

// B is stored with one of its three parts, so it misses indices 1 and 2 and the third part goes to
// C. Nothing is collected between the calls: the roster itself keeps count of what it has handed
// out.
TEST_F(VehicleRosterTest, PartsGoToTheFirstLockedVehicleUntilAllItsMissingPartsArePlaced) {
    engine::Prefs::SetInt("B", 1);
    MakeRoster({&a, &b, &c});
    EXPECT_TRUE(roster->IsGarageUnlocked());
    EXPECT_EQ(HandOut(3), (std::vector<std::string>{"B 1", "B 2", "C 3"}));
    // A new scene starts counting anew.
    MakeRoster({&a, &b, &c});
    EXPECT_EQ(HandOut(1), std::vector<std::string>{"B 1"});
}

TEST_F(VehicleRosterTest, AVehicleWhosePartsAreAllPlacedGetsNoneAgainOnceALaterOneGotOne) {
    engine::Prefs::SetInt("B", 1);
    MakeRoster({&a, &b, &c});
    // B misses two parts and C two, so four calls succeed and the fifth finds nothing, although no
    // part was collected.
    EXPECT_EQ(HandOut(5), (std::vector<std::string>{"B 1", "B 2", "C 3", "C 4", "none"}));
}

TEST_F(VehicleRosterTest, CollectingPartsUnlocksInOrderAndEachPartIsOnDiskWithItsClaim) {
    game::GameManager::SetLevelOnCurrent(3);
    MakeRoster({&a, &b, &c});
    // No part is stored yet. In the first test a single stored part of B is enough to open the
    // garage.
    EXPECT_FALSE(roster->IsGarageUnlocked());
    int unlocks = 0;
    roster->OnUnlocked.Add([&unlocks] { ++unlocks; });
    engine::GameObject* screens = engine::GameObject::Create("Screens");
    // The registry is switched on after the unlock screen is in its list, for the same reason as
    // in MakeRoster.
    screens->SetActive(false);
    auto* registry = screens->AddComponent<game::UICanvasManager>();
    engine::GameObject* screenObject = engine::GameObject::Create("UnlockVehicle");
    screenObject->GetTransform().SetParent(&screens->GetTransform());
    auto* unlockScreen = screenObject->AddComponent<game::UnlockVehicleCanvas>();
    registry->allCanvases.emplace_back(unlockScreen);
    screens->SetActive(true);
    std::vector<engine::PrefsValue> flushedAtClaim;
    // The level start hands out its three parts, then the player collects them.
    std::vector<CollectableVehiclePart*> pickups;
    // Three parts go out before any is collected, so B's stored count is still 0 throughout and
    // the roster's own count has to move it on.
    for (int i = 0; i < 3; ++i) {
        ScriptableVehicle* vehicle = nullptr;
        ScriptableVehiclePart* part = nullptr;
        ASSERT_TRUE(roster->TryGetNextVehicle(vehicle, part));
        pickups.push_back(engine::GameObject::Create("Part")->AddComponent<CollectableVehiclePart>());
        pickups.back()->Initialize(vehicle, part);
    }
    for (CollectableVehiclePart* pickup : pickups) {
        pickup->OnClaimed.Add([&](game::ILoadableItem*) {
            // The level item save flushes the claim here; the part must be part of that flush.
            engine::Prefs::Save();
            // A second store opened on the same file shows what is on disk, not what Prefs holds
            // in memory.
            flushedAtClaim.push_back(engine::SqlitePrefsStore(folder.Path() / "prefs.db").Load().at("B"));
        });
        pickup->CollectThis();
        RunFrames(1);
    }
    // If the part were counted after the claim was announced, each flush would be one part behind.
    EXPECT_EQ(flushedAtClaim, (std::vector<engine::PrefsValue>{1, 2, 3}));
    EXPECT_EQ(unlockScreen->ShownVehicle(), &b);
    EXPECT_TRUE(unlockScreen->GetGameObject().ActiveSelf());
    // Three parts make one unlock, which comes with the part that completes B.
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(b.IsUnlocked());
    EXPECT_FALSE(c.IsUnlocked());
    EXPECT_EQ(engine::Prefs::GetInt("NumVehicleTakenOnLevel", 0), 3);
    EXPECT_EQ(DesignEventCount("B:3"), 1);
    // Complete: a further part is refused without an event.
    EXPECT_FALSE(b.TryIncrementUpgradeLevel());
    EXPECT_EQ(DesignEventCount("B:4"), 0);
    // Not equipped until the player equips it.
    EXPECT_EQ(roster->GetCurrentVehicle(), &a);

    // B's count of 3 now comes from disk alone, so the next part handed out is C's first.
    Restart();
    MakeRoster({&a, &b, &c});
    EXPECT_EQ(b.GetNumUnlocked(), 3);
    EXPECT_EQ(HandOut(1), std::vector<std::string>{"C 3"});
}

TEST_F(VehicleRosterTest, TheCurrentVehicleIsStoredClampedAndKeptAcrossARestart) {
    ScriptableVehicle d;
    MakeRoster({&a, &b, &c, &d});
    std::vector<ScriptableVehicle*> changed;
    roster->OnVehicleChanged.Add([&changed](ScriptableVehicle* vehicle) { changed.push_back(vehicle); });
    EXPECT_EQ(roster->GetCurrentVehicle(), &a);
    roster->SetCurrentVehicle(&c);
    ScriptableVehicle outsider;
    roster->SetCurrentVehicle(&outsider);
    // The outsider is not in the roster's list, so choosing it changes nothing and raises no
    // event.
    EXPECT_EQ(changed, std::vector<ScriptableVehicle*>{&c});
    engine::Prefs::Save();

    Restart();
    MakeRoster({&a, &b, &c, &d});
    EXPECT_EQ(roster->GetCurrentVehicle(), &c);
    // The stored number is an index into four vehicles and is clamped to 0 to 3: 7 becomes 3 (d)
    // and -3 becomes 0 (a). The roster is not rebuilt between cases, so the stored value must be
    // read on each call.
    const std::pair<int, ScriptableVehicle*> cases[] = {{7, &d}, {-3, &a}, {1, &b}};
    for (const auto& [stored, expected] : cases) {
        engine::Prefs::SetInt("VehicleOn", stored);
        EXPECT_EQ(roster->GetCurrentVehicle(), expected) << stored;
    }
}

// A vehicle tied to an offer has no parts but, unlike A, starts locked. It refuses upgrades and is
// passed over when parts are handed out, so C gets the first one. The offer's unlock is reported
// as 99 and its clearing as -1.
TEST_F(VehicleRosterTest, AnOfferVehicleIsUnlockedAndEquippedByItsOffer) {
    b.AssociatedIAP = &offer;
    b.AllParts.clear();
    MakeRoster({&a, &b, &c});
    std::vector<int> numbers;
    b.OnUnlockNumberChanged.Add([&numbers](ScriptableVehicle*, int number) { numbers.push_back(number); });
    EXPECT_FALSE(b.IsUnlocked());
    EXPECT_FALSE(b.TryIncrementUpgradeLevel());
    EXPECT_EQ(HandOut(1), std::vector<std::string>{"C 3"});
    offer.UnlockThis();
    EXPECT_EQ(numbers, std::vector<int>{99});
    // 1 is B's index in the roster: an offer equips its vehicle at once, while a vehicle completed
    // by parts waits for the player.
    EXPECT_EQ(engine::Prefs::GetInt("VehicleOn", 0), 1);
    // A re-read of the count holds the subscription once.
    b.ClearCurrentLevel();
    // Reading the count again must not subscribe to the offer a second time, or the clearing below
    // would report -1 twice.
    b.GetNumUnlocked();
    offer.ClearLevel();
    EXPECT_EQ(numbers, (std::vector<int>{99, -1}));

    // Without a roster the grant still reports, and equips nothing.
    engine::Object::DestroyImmediate(&roster->GetGameObject());
    offer.UnlockThis();
    EXPECT_EQ(numbers, (std::vector<int>{99, -1, 99}));
    EXPECT_EQ(log.CountContaining("no roster to equip it"), 1);
}

TEST_F(VehicleRosterTest, TheDayOfAFirstPartCountsThePartsHandedOutPerLevel) {
    engine::Prefs::SetInt("B", 1);
    game::GameManager::SetLevelOnCurrent(2);
    MakeRoster({&a, &b, &c});
    // B misses 2 parts, C needs its first: levels 2, 3 and 4 hand out 1, 1 and 2.
    EXPECT_EQ(roster->GetDayOnForFirstUnlockOfCarPart(&c), 6);
    EXPECT_EQ(roster->GetDayOnForFirstUnlockOfCarPart(&b), -1);
    EXPECT_EQ(roster->GetDayOnForFirstUnlockOfCarPart(&a), -1);
    game::GameManager::SetLevelOnCurrent(40);
    EXPECT_EQ(roster->GetDayOnForFirstUnlockOfCarPart(&c), 44);
    // Level 1 is never played, so its parts count for nothing: 0, 2, 3 and 4 hand out 0, 1, 1 and 2.
    game::GameManager::SetLevelOnCurrent(0);
    EXPECT_EQ(roster->GetDayOnForFirstUnlockOfCarPart(&c), 6);
}

TEST_F(VehicleRosterTest, APartTakenOnAnEarlierVisitIsRemovedWithoutAddingAPart) {
    MakeRoster({&a, &b, &c});
    auto* pickup = engine::GameObject::Create("Part")->AddComponent<CollectableVehiclePart>();
    int collected = 0;
    pickup->OnVehiclePartCollected.Add([&collected](CollectableVehiclePart*) { ++collected; });
    pickup->Initialize(&b, &parts[0]);
    // The Ref turns null when the pickup is destroyed, so it can be checked after the frame, when
    // the plain pointer no longer may be used.
    engine::Ref<CollectableVehiclePart> held = pickup;
    pickup->OnLoadRemoveItem();
    RunFrames(1);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(b.GetNumUnlocked(), 0);
}

// The part count is the y of the returned pair. Numbers past the table and negative ones both fall
// back to its last row, while level 0 has a row of its own that gives no parts.
TEST_F(VehicleRosterTest, LevelsWithoutAVehiclePartRowUseTheLastRow) {
    const std::pair<int, int> cases[] = {{0, 0},  {1, 2},  {4, 2},   {7, 2}, {8, 1},
                                         {22, 1}, {23, 1}, {300, 1}, {-1, 1}};
    for (const auto& [level, parts] : cases) {
        EXPECT_EQ(game::ObjectiveManager::GetVehiclePartsForLevelNumber(level).y, parts) << level;
    }
}

TEST_F(VehicleRosterTest, TheShippedRosterStartsWithAVehicleWithoutParts) {
    const char* paths[] = {"data/Vehicle_Dozer", "data/Vehicle_Loader", "data/Vehicle_Crusher",
                           "data/Vehicle_MonsterTruck"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        ScriptableVehicle* vehicle = engine::Assets::Load<ScriptableVehicle>(path);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->VehicleUpgrades.size(), 2u);
        EXPECT_NE(vehicle->GameplayVehicle.Get(), nullptr);
        for (const auto& part : vehicle->AllParts) {
            EXPECT_NE(part.Get(), nullptr);
        }
    }
    // Nothing is stored for this vehicle in this test, so the unlock has to follow from the asset
    // itself.
    EXPECT_TRUE(engine::Assets::Load<ScriptableVehicle>("data/Vehicle_Dozer")->IsUnlocked());
    EXPECT_EQ(log.Lines().size(), 0u);
}

} // namespace
