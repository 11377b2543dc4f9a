/*
 * Tests how a level's objectives turn broken cubes and collected wrenches into progress, finished
 * tasks and analytics reports, and how they place pickups, gems and wrench costs. Objectives()
 * fills an ObjectiveManager while it is inactive and starts it; the tests then break cubes and
 * read the results. PickupPlacementTest builds whole level scenes repeatedly, with preferences and
 * the fixture's own data carrying state from one to the next. The last tests watch a falling
 * structure release its wrench and gems over a number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/services/AnalyticsService.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/gameplay/CollectableBlueprint.h"
#include "game/gameplay/CollectableGem.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/vehicle/CollectableVehiclePart.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/ScriptableVehiclePart.h"
#include "tests/game/gameplay/StructureFixture.h"

namespace {

using game::DestructableStructureController;
using game::ObjectiveManager;

// Returns the matching event names in the order the service holds them, repeats included, so a
// comparison with a full list also catches a report sent twice. rfind with position 0 can match
// only at the start of the name.
std::vector<std::string> EventsStartingWith(const std::string& prefix) {
    std::vector<std::string> names;
    for (const engine::DesignEvent& event : engine::AnalyticsService::DesignEvents()) {
        if (event.name.rfind(prefix, 0) == 0) {
            names.push_back(event.name);
        }
    }
    return names;
}

/// A level (number 3) whose objectives cover a building of 4 cubes (weight 5 each) and a wall of
/// 20 cubes (weight 1 each).
class ObjectiveProgressTest : public game_fixtures::StructureTest {
protected:
    ObjectiveProgressTest() { game::GameManager::SetLevelOnCurrent(3); }

    /// The objectives over the structures and wrenches, started; the tasks have ids.
    ObjectiveManager* Objectives(std::vector<DestructableStructureController*> structures,
                                 std::vector<game::CollectableWrench*> wrenches = {}) {
        engine::GameObject* object = engine::GameObject::Create("Objectives");
        // The lists and task ids are filled while the object is inactive, because the manager
        // works out its totals and sends its first report when it starts.
        object->SetActive(false);
        auto* objectives = object->AddComponent<ObjectiveManager>();
        for (DestructableStructureController* structure : structures) {
            objectives->allStructures.emplace_back(structure);
        }
        for (game::CollectableWrench* wrench : wrenches) {
            objectives->allWrenches.emplace_back(wrench);
        }
        objectives->eightyPercentTask.TaskID = "Eighty";
        objectives->oneHundredPercentTask.TaskID = "Hundred";
        objectives->wrenchTask.TaskID = "Wrench";
        objectives->wrenchTask.DisplayString = "Find $WRENCH_VALUE wrenches";
        object->SetActive(true);
        RunFrames(1);
        return objectives;
    }
    // The structure must still hold a cube at each round, since front() of an empty list is
    // undefined. A collapse can empty the list early, so the count has to stop at the cube that
    // sets it off.
    static void Kill(DestructableStructureController& structure, int cubes) {
        for (int i = 0; i < cubes; ++i) {
            structure.allColliderCubes.front()->KillThis();
        }
    }
    static std::vector<std::vector<float>> Cubes(int count) {
        return std::vector<std::vector<float>>(count, {0.5f});
    }
};

TEST_F(ObjectiveProgressTest, WeightedProgressCompletesTheTasksReportsTenthsAndCollapsesTheRest) {
    // 4 building cubes of weight 5 and 21 wall cubes of weight 1: 41 in all.
    DestructableStructureController* building = Build(Cubes(4), {0, 0, 0}, true);
    DestructableStructureController* wall = Build(Cubes(21), {0, 0, 20});
    ObjectiveManager* objectives = Objectives({building, wall});
    // Each step: cubes broken, then the progress, the tasks and the progress reports so far.
    struct Step {
        const char* what;
        DestructableStructureController* structure;
        int cubes;
        float progress;
        bool eighty;
        bool hundred;
        std::vector<std::string> reports;
    };
    // Both reports above 0 are cut to tenths, not rounded: 5/41 is 0.122 and gives 0.1, 10/41 is
    // 0.244 and gives 0.2.
    const std::vector<std::string> early = {"BLDG:3:0", "BLDG:3:0.1", "BLDG:3:0.2"};
    // The next mark lies 0.1 above the exact progress of the last report, not above its printed
    // tenth. After 10/41 (0.244) the mark is 0.344, so 15/41 (0.366) prints 0.3; the mark is then
    // 0.466 and 20/41 (0.488) prints 0.4. The next mark is 0.588, which 21/41 (0.512) does not
    // reach, so 0.5 is skipped and 25/41 (0.610) prints 0.6.
    const Step steps[] = {
        {"a fresh level reports 0 once", nullptr, 0, 0.0f, false, false, {"BLDG:3:0"}},
        {"5 of 41", wall, 5, 5.0f / 41.0f, false, false, {"BLDG:3:0", "BLDG:3:0.1"}},
        {"a building cube weighs 5", building, 1, 10.0f / 41.0f, false, false, early},
        {"each report sets the next mark 0.1 above itself",
         wall,
         11,
         21.0f / 41.0f,
         false,
         false,
         {"BLDG:3:0", "BLDG:3:0.1", "BLDG:3:0.2", "BLDG:3:0.3", "BLDG:3:0.4"}},
        {"the wall's own collapse leaves 15: the building collapses too",
         wall,
         2,
         1.0f,
         true,
         true,
         {"BLDG:3:0", "BLDG:3:0.1", "BLDG:3:0.2", "BLDG:3:0.3", "BLDG:3:0.4", "BLDG:3:0.6", "BLDG:3:0.7",
          "BLDG:3:0.8", "BLDG:3:1"}},
    };
    // The steps build on each other: cubes stay broken, and each list of reports holds everything
    // sent since the start. In the last step the fallen wall brings the progress to 26/41, and the
    // building's three remaining cubes take it through 31/41 and 36/41 to 1, which gives 0.7, 0.8
    // and 1.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The first step has no structure and checks the state right after the start.
        if (step.structure != nullptr) {
            Kill(*step.structure, step.cubes);
        }
        EXPECT_NEAR(objectives->TotalProgress(), step.progress, 1e-5f);
        EXPECT_EQ(objectives->eightyPercentTask.IsCompleted, step.eighty);
        EXPECT_EQ(objectives->oneHundredPercentTask.IsCompleted, step.hundred);
        EXPECT_EQ(EventsStartingWith("BLDG:"), step.reports);
    }
    EXPECT_TRUE(building->allColliderCubes.empty());
    // The progress of the last report is stored under the level number; the default of -1 would
    // show that nothing was written.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Building_Percent_3", -1.0f), 1.0f);
}

TEST_F(ObjectiveProgressTest, AShownStructureStandsAt15AndCollapsesBelow5) {
    DestructableStructureController* wall = Build(Cubes(20));
    ObjectiveManager* objectives = Objectives({wall});
    // Marks the wall as shown. Its 15 remaining cubes weigh 15, the same remainder at which the
    // building in the previous test collapsed, yet this wall has to stand.
    wall->SetEnabledStatus(true, true, 0.0f);
    Kill(*wall, 5);
    EXPECT_EQ(wall->CurrentColliders(), 15);
    Kill(*wall, 10);
    // Five cubes is the smallest number that still stands, so the next kill tests the limit
    // itself.
    EXPECT_EQ(wall->CurrentColliders(), 5);
    Kill(*wall, 1);
    EXPECT_EQ(wall->CurrentColliders(), 0) << "4 left: below 5 everything collapses";
    EXPECT_TRUE(objectives->oneHundredPercentTask.IsCompleted);
}

TEST_F(ObjectiveProgressTest, AStoredMarkHoldsReportsBack) {
    // Stands for an earlier visit that got as far as 0.3. It must be stored before Objectives()
    // starts the manager, which otherwise reports 0 for a fresh level.
    engine::Prefs::SetFloat("Building_Percent_3", 0.3f);
    DestructableStructureController* building = Build(Cubes(4), {0, 0, 0}, true);
    // The total is 4 building cubes of weight 5 plus 15 wall cubes of weight 1, which makes 35.
    DestructableStructureController* wall = Build(Cubes(15), {0, 0, 20});
    Objectives({building, wall});
    EXPECT_TRUE(EventsStartingWith("BLDG:").empty());
    Kill(*building, 1); // 5 of 35
    Kill(*wall, 8);     // 13 of 35
    EXPECT_TRUE(EventsStartingWith("BLDG:").empty()) << "0.37 is below the next mark, 0.4";
    Kill(*wall, 2); // 15 of 35
    // 15/35 is 0.43, past the mark of 0.4, and the tenths skipped earlier are not reported
    // afterwards.
    EXPECT_EQ(EventsStartingWith("BLDG:"), (std::vector<std::string>{"BLDG:3:0.4"}));
}

TEST_F(ObjectiveProgressTest, ABuildingsAdditionalWeightCountsInTheTotalOnly) {
    DestructableStructureController* heavy =
        Build(Cubes(4), {0, 0, 0}, true, [](DestructableStructureController& s) {
            // Set in the callback so that the value is in place before the objectives add up their
            // total.
            s.additionalBuildingWeightTowardsLevelProgressAdder = 3.0f;
        });
    ObjectiveManager* objectives = Objectives({heavy});
    // No cube is broken, yet the progress is not 0. The total counts each of the 4 cubes as 5 + 3,
    // which gives 32, while what still stands counts as 4 times 5, or 20; 1 - 20/32 is 0.375.
    EXPECT_NEAR(objectives->TotalProgress(), 1.0f - 20.0f / 32.0f, 1e-5f);
}

TEST_F(ObjectiveProgressTest, TheWrenchTaskCountsWrenchesTakenBeforeAndAtLoadButNoneTwice) {
    std::vector<game::CollectableWrench*> wrenches;
    for (int i = 0; i < 3; ++i) {
        wrenches.push_back(engine::GameObject::Create("Wrench" + std::to_string(i))
                               ->AddComponent<game::CollectableWrench>());
    }
    // Claimed before the manager starts, so it has to be found by the count at the start and not
    // through an event.
    wrenches[0]->IsClaimed = true;
    ObjectiveManager* objectives = Objectives({}, wrenches);
    // The text names all the wrenches of the level, including the one already taken.
    EXPECT_EQ(objectives->wrenchTask.DisplayString, "Find 3 wrenches");
    EXPECT_NEAR(objectives->TotalWrenchProgress(), 1.0f / 3.0f, 1e-5f);
    wrenches[1]->OnLoadRemoveItem(); // taken on an earlier visit: counted, no wrench added
    EXPECT_FALSE(objectives->wrenchTask.IsCompleted);
    wrenches[2]->OnWrenchCollected.Invoke(wrenches[2]);
    wrenches[2]->OnWrenchCollected.Invoke(wrenches[2]); // a repeat is not counted again
    // Counting the repeat would give 4/3 here instead of 1.
    EXPECT_FLOAT_EQ(objectives->TotalWrenchProgress(), 1.0f);
    EXPECT_TRUE(objectives->wrenchTask.IsCompleted);
    // One report for each wrench, cut to tenths: 1/3 gives 0.3, 2/3 gives 0.6 and the last gives
    // 1.
    EXPECT_EQ(EventsStartingWith("WRE:"), (std::vector<std::string>{"WRE:3:0.3", "WRE:3:0.6", "WRE:3:1"}));
}

/// Blueprint, vehicle-part and gem placement of levels, each level played twice from a fresh scene.
class PickupPlacementTest : public ObjectiveProgressTest {
protected:
    PickupPlacementTest() {
        // The first two blueprints keep the default type, the third is commercial and the fourth
        // is tied to level 5. The names let a test see which one a slot received.
        const char* names[] = {"Res1", "Res2", "Com1", "Forced5"};
        for (int i = 0; i < 4; ++i) {
            blueprints[i].BuildingID = names[i];
        }
        blueprints[2].ThisBlueprintType = game::ScriptableBlueprint::BlueprintType::Commercial;
        blueprints[3].ForceUnlockLevel = 5;
        vehicle.VehicleString = "B";
        // The vehicle points into the fixture's own parts array, so its parts and whatever is
        // recorded on them last from one Play to the next.
        vehicle.AllParts = {&parts[0], &parts[1], &parts[2]};
    }

    /// A fresh level scene with four blueprint slots, four vehicle-part slots and three buildings
    /// (analytics ids 1 to 3, the third without gems), its placement run; slot names of what shows.
    std::vector<std::string> Play(int level) {
        // The previous scene goes at once and not at the end of a frame, so that two sets of
        // managers never exist together. References to slots that the placement has already
        // removed test false and are skipped.
        for (const engine::Ref<engine::GameObject>& object : scene) {
            if (object) {
                engine::Object::DestroyImmediate(object.Get());
            }
        }
        scene.clear();
        game::GameManager::SetLevelOnCurrent(level);
        engine::GameObject* metaObject = engine::GameObject::Create("Meta");
        metaObject->SetActive(false);
        auto* meta = metaObject->AddComponent<game::WorldMetaConstructionManager>();
        // The managers get pointers to the fixture's blueprints and vehicle; only the scene
        // objects are new in each Play.
        for (game::ScriptableBlueprint& blueprint : blueprints) {
            meta->AllBlueprints.emplace_back(&blueprint);
        }
        metaObject->SetActive(true);
        engine::GameObject* rosterObject = engine::GameObject::Create("Roster");
        rosterObject->SetActive(false);
        rosterObject->AddComponent<game::VehicleUnlockManager>()->allVehicles = {&vehicle};
        rosterObject->SetActive(true);
        scene = {metaObject, rosterObject};
        blueprintSlots.clear();
        partSlots.clear();
        buildings.clear();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Blueprint" + std::to_string(i));
            blueprintSlots.emplace_back(slot->AddComponent<game::CollectableBlueprint>());
            engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i));
            partSlots.emplace_back(part->AddComponent<game::CollectableVehiclePart>());
            scene.emplace_back(slot);
            scene.emplace_back(part);
        }
        for (int id = 1; id <= 3; ++id) {
            DestructableStructureController* building = Build(Cubes(4), {10.0f * id, 0, 0}, true);
            building->GameAnalyticsStructureEventNumberID = id;
            // The third building is barred from gems, which leaves ids 1 and 2 for the draw.
            building->ForceNoGems = id == 3;
            buildings.push_back(building);
            scene.push_back(&building->GetGameObject());
        }
        // The objectives come last because their lists need the finished slots and buildings, and
        // the placement runs once this object is active.
        engine::GameObject* object = engine::GameObject::Create("Objectives");
        object->SetActive(false);
        auto* objectives = object->AddComponent<ObjectiveManager>();
        objectives->allStructures.assign(buildings.begin(), buildings.end());
        objectives->allBlueprints.assign(blueprintSlots.begin(), blueprintSlots.end());
        objectives->allVehicleParts.assign(partSlots.begin(), partSlots.end());
        object->SetActive(true);
        scene.push_back(object);
        RunFrames(3);
        std::vector<std::string> shown;
        for (const auto& slot : blueprintSlots) {
            // A slot that was not filled has been removed, so its reference has to be tested
            // before it is used.
            if (slot && slot->GetGameObject().ActiveSelf()) {
                // Entries look like "Blueprint2=Forced5". Blueprint slots come first and
                // vehicle-part slots after them, which keeps the lists of two plays comparable.
                shown.push_back(slot->Name() + "=" + slot->Blueprint()->BuildingID);
            }
        }
        for (const auto& slot : partSlots) {
            if (slot && slot->GetGameObject().ActiveSelf()) {
                shown.push_back(slot->Name() + "=" + slot->Vehicle()->VehicleString);
            }
        }
        return shown;
    }
    // Keeps the part before the equals sign, so "Blueprint2=Res1" becomes "Blueprint2" and the
    // drawn content no longer matters.
    static std::vector<std::string> Slots(const std::vector<std::string>& shown) {
        std::vector<std::string> slots;
        for (const std::string& entry : shown) {
            slots.push_back(entry.substr(0, entry.find('=')));
        }
        return slots;
    }
    // Gives the gem numbers in the order of ids 1 to 3. It reads the buildings of the latest Play,
    // whose pointers are valid until the next one destroys them.
    std::vector<int> GemDrops() const {
        std::vector<int> drops;
        for (const DestructableStructureController* building : buildings) {
            drops.push_back(building->GemDropNumber);
        }
        return drops;
    }

    // These assets live in the fixture and outlast each scene. What a play records on them is
    // still there in the next, so a test has to reset it where it matters.
    game::ScriptableBlueprint blueprints[4];
    game::ScriptableVehiclePart parts[3];
    game::ScriptableVehicle vehicle;
    std::vector<engine::Ref<engine::GameObject>> scene;
    std::vector<engine::Ref<game::CollectableBlueprint>> blueprintSlots;
    std::vector<engine::Ref<game::CollectableVehiclePart>> partSlots;
    std::vector<DestructableStructureController*> buildings;
};

TEST_F(PickupPlacementTest, PlacementRepeatsForALevelAndFollowsItsRules) {
    struct Case {
        const char* what;
        int level;
        int partsTakenBefore;
        int blueprints; // slots shown with a blueprint
        int vehicleParts;
        bool forcedOnly;
    };
    const Case cases[] = {
        {"level 1: a random blueprint, two parts", 1, 0, 1, 2, false},
        {"level 4: a random blueprint, two parts", 4, 0, 1, 2, false},
        {"level 4 with a part taken before: one part", 4, 1, 1, 1, false},
        {"level 5: only the blueprint forced there", 5, 0, 1, 1, true},
        {"level 8: no random blueprint", 8, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored. The number of parts taken must be written after
        // this, or it would be wiped as well.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt(game::ControlKeys::NumVehicleTakenOnLevel, c.partsTakenBefore);
        const std::vector<std::string> first = Play(c.level);
        int shownBlueprints = 0;
        for (const std::string& entry : first) {
            shownBlueprints += entry.rfind("Blueprint", 0) == 0 ? 1 : 0;
            if (c.forcedOnly && entry.rfind("Blueprint", 0) == 0) {
                EXPECT_NE(entry.find("=Forced5"), std::string::npos) << entry;
            }
        }
        EXPECT_EQ(shownBlueprints, c.blueprints);
        // Whatever is not a blueprint entry is a vehicle part. At level 5, two entries less one
        // blueprint leave one part.
        EXPECT_EQ(static_cast<int>(first.size()) - shownBlueprints, c.vehicleParts);
        int removed = 0;
        for (const auto& slot : blueprintSlots) {
            removed += slot ? 0 : 1;
        }
        EXPECT_EQ(removed, 4 - c.blueprints) << "unfilled slots are claimed and removed";
        // The same level again uses the same slots (the blueprint itself is a one-off draw).
        engine::Prefs::SetInt(game::ControlKeys::NumVehicleTakenOnLevel, c.partsTakenBefore);
        // The vehicle outlives the scene, so its record for the level is cleared and the stored
        // number is written again. The second play then starts from the same state as the first.
        vehicle.ClearCurrentLevel();
        EXPECT_EQ(Slots(Play(c.level)), Slots(first));
    }
}

TEST_F(PickupPlacementTest, GemBuildingsAreDrawnOnceAndKeptUntilTheLevelIsWon) {
    Play(0);
    EXPECT_EQ(engine::Prefs::GetString(game::ControlKeys::GemBLDGS), "") << "level 0 has no gems";
    Play(2);
    const std::string drawn = engine::Prefs::GetString(game::ControlKeys::GemBLDGS);
    // Two eligible buildings: one is named twice, the one without gems never.
    EXPECT_TRUE(drawn == "1,2,1" || drawn == "2,1,2") << drawn;
    // The id that is named twice in the list still gets 4 gems and not 8.
    EXPECT_EQ(GemDrops(), (std::vector<int>{4, 4, 0}));
    Play(2);
    EXPECT_EQ(engine::Prefs::GetString(game::ControlKeys::GemBLDGS), drawn);
    // A list stored by hand shows that it is used as it stands instead of being drawn again. The
    // entry that is no number and the id 9, which no building has, are passed over, the repeated 2
    // counts once, and building 1 gets nothing.
    engine::Prefs::SetString(game::ControlKeys::GemBLDGS, "x,2,2,9");
    Play(2);
    EXPECT_EQ(GemDrops(), (std::vector<int>{0, 4, 0}));
}

/// The wrench adjustment through the player's power upgrade.
class WrenchAdjustmentLevelTest : public ObjectiveProgressTest {
protected:
    WrenchAdjustmentLevelTest() {
        // The costs rise from 1 to 8, one for each level up to MaxLevel, so a changed entry is
        // easy to spot in the stored list.
        wrenchCurrency.SaveString = "Wrenches";
        power.AssociatedCurrency = &wrenchCurrency;
        power.UpgradeString = "Power";
        power.UpgradeCost = {1, 2, 3, 4, 5, 6, 7, 8};
        power.MaxLevel = 8;
        engine::GameObject* playerObject = engine::GameObject::Create("Player");
        // The upgrade is assigned while the player is inactive, so that it is in place when the
        // player's components start.
        playerObject->SetActive(false);
        playerObject->AddComponent<game::PlayerUpgradeController>()->PowerUpgrade = &power;
        playerObject->AddComponent<game::PlayerController>();
        playerObject->SetActive(true);
    }

    game::ScriptableCurrency wrenchCurrency;
    game::ScriptableUpgrade power;
};

TEST_F(WrenchAdjustmentLevelTest, ALevelWithWrenchesFitsAndAppliesTheCostsAndOneWithoutForgetsThem) {
    DestructableStructureController* tower = Build(Cubes(3), {0, 0, 0}, true);
    // The two structures differ in relative level, and only the tower hides a wrench, which makes
    // this a level with wrenches.
    tower->RelativeStructureLevel = 1;
    tower->attachedDropWrench = engine::GameObject::Create("Wrench")->AddComponent<game::CollectableWrench>();
    DestructableStructureController* shed = Build(Cubes(3), {10, 0, 0}, true);
    shed->RelativeStructureLevel = 0;
    ObjectiveManager* objectives = Objectives({tower, shed});
    objectives->ExecuteWrenchAdjustment();
    EXPECT_EQ(engine::Prefs::GetInt("LevelAdder", -1), 0);
    // Only the third cost changes, from 3 to 1. The fitted list is stored as text and applied as
    // an override, which leaves the upgrade's own table as it was.
    EXPECT_EQ(engine::Prefs::GetString("WrenchCost"), "1,2,1,4,5,6,7,8");
    ASSERT_TRUE(power.OverrideUpgradeCost.has_value());
    EXPECT_EQ(power.UpgradeCost[2], 3.0f) << "the shared table is never written";
    // With a level adder of 0, each structure's level equals its relative level.
    EXPECT_EQ(tower->StructureLevel, 1);
    EXPECT_EQ(shed->StructureLevel, 0);

    // The first manager has to be gone before another one starts over the same two structures.
    // Without the wrench the level has none left, so the second adjustment must erase both stored
    // keys and the override.
    engine::Object::DestroyImmediate(&objectives->GetGameObject());
    tower->attachedDropWrench = nullptr;
    objectives = Objectives({tower, shed});
    objectives->ExecuteWrenchAdjustment();
    EXPECT_FALSE(engine::Prefs::HasKey("LevelAdder"));
    EXPECT_FALSE(engine::Prefs::HasKey("WrenchCost"));
    EXPECT_FALSE(power.OverrideUpgradeCost.has_value());
    // With both keys erased there is nothing to apply, so the override has to stay empty.
    objectives->TryApplyLevelAdjustment();
    EXPECT_FALSE(power.OverrideUpgradeCost.has_value()) << "a reload applies nothing";
}

/// A structure's drops: the wrench it hides and the gems the objectives ask of it.
class StructureDropTest : public ObjectiveProgressTest {};

TEST_F(StructureDropTest, TheDropWrenchShowsWhenTheStructureFallsAndLandsCollectable) {
    DestructableStructureController* tower =
        Build(Cubes(3), {4, 0, 6}, false, [](DestructableStructureController& s) {
            // The wrench is attached in the callback so that the structure already knows it when
            // it is set up; by the time Build returns, the wrench is hidden and cannot be
            // collected.
            s.attachedDropWrench =
                engine::GameObject::Create("Wrench")->AddComponent<game::CollectableWrench>();
            s.wrenchDropPosition = {2, 5, -3};
        });
    game::CollectableWrench* wrench = tower->attachedDropWrench.Get();
    EXPECT_TRUE(tower->HasWrench());
    EXPECT_FALSE(wrench->GetGameObject().ActiveSelf());
    EXPECT_FALSE(wrench->IsCollectable);
    RunFrames(1);
    // The wrench shows as soon as the structure falls, but it can be collected only once its jump
    // is over, somewhere between 60 and 130 frames later.
    tower->CollapseThis(false);
    EXPECT_TRUE(wrench->GetGameObject().ActiveSelf());
    RunFrames(60);
    EXPECT_FALSE(wrench->IsCollectable) << "still jumping";
    RunFrames(70);
    EXPECT_TRUE(wrench->IsCollectable);
    const engine::Vector3 landed = wrench->GetTransform().Position();
    // The drop position is an offset from the structure in x and z: 4 + 2 is 6 and 6 - 3 is 3. Its
    // height of 5 is not where the wrench ends, since it lands on the ground at 0.
    EXPECT_NEAR(landed.x, 6.0f, 1e-3f);
    EXPECT_NEAR(landed.y, 0.0f, 1e-3f);
    EXPECT_NEAR(landed.z, 3.0f, 1e-3f);
}

TEST_F(StructureDropTest, DrawnCubesDropTheirGemsWhichBecomeCollectableOnceTheySettle) {
    engine::GameObject* references = engine::GameObject::Create("References");
    // The gem prefab is set before the reference manager wakes, and it must be there when the
    // building falls.
    references->SetActive(false);
    references->AddComponent<game::GameObjectReferenceManager>()->CollectableGemPrefab =
        engine::Assets::Load<engine::Template>("templates/CollectableGem");
    references->SetActive(true);
    DestructableStructureController* building = Build(Cubes(3), {0, 0, 0}, true);
    RunFrames(1);
    building->AddGemDropNumber(4);
    building->AddGemDropNumber(4); // a second building choice adds four more
    // Eight gems come from three cubes, so one cube can release several.
    building->CollapseThis(false);
    RunFrames(1);
    // The list is taken once and used through all later frames, so the same gems are followed from
    // launch to rest.
    const std::vector<game::CollectableGem*> gems =
        engine::Engine::Current()->FindObjectsOfType<game::CollectableGem>();
    ASSERT_EQ(gems.size(), 8u);
    for (game::CollectableGem* gem : gems) {
        EXPECT_FALSE(gem->IsCollectable);
    }
    // The gems are checked after 1, 41 and 71 frames, and they may become collectable only between
    // the last two.
    RunFrames(40);
    for (game::CollectableGem* gem : gems) {
        EXPECT_FALSE(gem->IsCollectable) << "launched and still awake";
    }
    RunFrames(30);
    for (game::CollectableGem* gem : gems) {
        EXPECT_TRUE(gem->IsCollectable) << "rolling past a second";
    }
}

} // namespace
