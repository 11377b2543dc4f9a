/*
 * Plays a bonus zone whose slots each spawn a golden copy of a structure template. Zone wires the
 * slots and activates them together, the spawned copies are broken cube by cube with Kill, and
 * Reload rebuilds the zone from the same templates to show what was saved. Progress flows from the
 * cubes to the zone and its task, while a finished structure is claimed under its slot's number in
 * a save of its own, apart from the level's main item save. The templates must outlive the zones,
 * as the slots hold plain pointers to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/GameManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/gameplay/RVGoldenInstanceSpawner.h"
#include "game/gameplay/RVZoneSaveController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "tests/game/gameplay/StructureFixture.h"

namespace {

using game::DestructableStructureController;
using game::RVGoldenInstanceSpawner;
using game::RVZoneSaveController;

/// A structure template of one row of cubes, each holding one chunk with a renderer; every cube carries
/// a save link without a number, as the generated structure templates do.
std::unique_ptr<engine::Template> GoldenTemplate(const std::string& name, int cubes) {
    // Filled in one pass, so the reference lists and the objects they point to always use the same
    // ids.
    engine::Json cubeRefs = engine::Json::array();
    engine::Json pieceRefs = engine::Json::array();
    engine::Json cubeObjects = engine::Json::array();
    engine::Json chunkObjects = engine::Json::array();
    for (int i = 0; i < cubes; ++i) {
        // Cubes take even ids and chunks the odd id that follows: cube 0 is 100 with chunk 101,
        // cube 11 is 122 with chunk 123. Starting at 100 keeps them clear of ids 2, 4 and 5 used
        // below.
        const int cubeId = 100 + 2 * i;
        const int chunkId = cubeId + 1;
        cubeRefs.push_back({{"ref", cubeId}});
        pieceRefs.push_back({{"ref", chunkId}});
        // Cube and chunk share one position, 3 units from the next pair, so a row of 12 runs from
        // x = 0 to x = 33.
        const engine::Json at = {3.0f * static_cast<float>(i), 1.0f, 0.0f};
        cubeObjects.push_back({{"name", "Cube" + std::to_string(i)},
                               {"id", cubeId},
                               {"position", at},
                               {"components",
                                {{{"type", "BoxCollider"}},
                                 {{"type", "StructureColliderCube"},
                                  {"fields",
                                   {{"ParentStructre", {{"ref", 2}}},
                                    {"allBuildingPieces", engine::Json::array({{{"ref", chunkId}}})}}}},
                                 {{"type", "SaveableWorldGameplayItem"}}}}});
        // The chunk's body is kinematic, so it stays in place while its cube stands. Both fields
        // of the falling piece refer to the chunk's own object, which carries the collider and the
        // body.
        chunkObjects.push_back(
            {{"name", "Chunk" + std::to_string(i)},
             {"id", chunkId},
             {"position", at},
             {"components",
              {{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}}}},
               {{"type", "BoxCollider"}},
               {{"type", "MeshRenderer"},
                {"fields", {{"sharedMaterials", engine::Json::array({{{"asset", "materials/Brick"}}})}}}},
               {{"type", "FallingBuildingPiece"},
                {"fields", {{"Collider", {{"ref", chunkId}}}, {"Rigidbody", {{"ref", chunkId}}}}}}}}});
    }
    // Id 2 belongs to the controller component, which the cubes name as their parent structure;
    // ids 4 and 5 belong to the two child objects that hold chunks and cubes apart.
    return std::make_unique<engine::Template>(
        "templates/" + name,
        engine::Json{{"name", name},
                     {"components",
                      {{{"type", "DestructableStructureController"},
                        {"id", 2},
                        {"fields",
                         {{"allColliderCubes", cubeRefs},
                          {"fallingPieces", pieceRefs},
                          {"buildingChunkParent", {{"ref", 4}}},
                          {"buildingColliderParent", {{"ref", 5}}}}}}}},
                     {"children",
                      {{{"name", "Building Chunk Parent"}, {"id", 4}, {"children", chunkObjects}},
                       {{"name", "Collider Parent"}, {"id", 5}, {"children", cubeObjects}}}}});
}

/// A level (number 2) with its main item save and the shared gold material.
class BonusZoneTest : public game_fixtures::StructureTest {
protected:
    BonusZoneTest() {
        // Levels index TotalLevelValue from zero, so level 2 takes its third entry.
        game::GameManager::SetLevelOnCurrent(2);
        // Present in each test so that a cube claiming in the wrong save would be noticed.
        mainSave =
            engine::GameObject::Create("Level Item Save")->AddComponent<game::WorldGameSaveController>();
        gold = std::make_shared<engine::Material>("Standard", "Gold");
        engine::GameObject::Create("References")
            ->AddComponent<game::GameObjectReferenceManager>()
            ->GoldMaterial = gold;
    }

    /// The zone over one golden slot per template, started (null when it was refused); each slot's claim
    /// is written at once.
    RVZoneSaveController* Zone(const std::vector<engine::Template*>& slots) {
        engine::GameObject* root = engine::GameObject::Create("Bonus Zone");
        // Kept inactive while the slots are filled in; otherwise the spawners could start without
        // a template and the zone without its lists.
        root->SetActive(false);
        auto* zone = root->AddComponent<RVZoneSaveController>();
        zone->attachedTask.TaskID = "GoldenZone";
        for (std::size_t i = 0; i < slots.size(); ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(i));
            // The slot joins the inactive root before it gets components, so these wait for the
            // root as well.
            slot->GetTransform().SetParent(&root->GetTransform(), false);
            // The rows run along x, so slots 20 units apart in z do not touch each other.
            slot->GetTransform().SetLocalPosition({0, 0, 20.0f * static_cast<float>(i)});
            auto* spawner = slot->AddComponent<RVGoldenInstanceSpawner>();
            spawner->spawnObject = slots[i];
            spawner->forceInstantSave = true;
            auto* link = slot->AddComponent<game::SaveableWorldGameplayItem>();
            // The slot's number is what the zone's save string records once the structure is gone.
            link->Index = static_cast<int>(i);
            link->SaveController = zone;
            zone->allSpawners.emplace_back(spawner);
            zone->allSavableItems.emplace_back(link);
        }
        // A refused zone is destroyed while starting. The reference then reads as null, where a
        // plain pointer would be left dangling.
        const engine::Ref<RVZoneSaveController> made(zone);
        root->SetActive(true);
        RunFrames(1);
        return made.Get();
    }
    /// Leaves the level and comes back: the zone is made again from the same slots.
    RVZoneSaveController* Reload(RVZoneSaveController* zone, const std::vector<engine::Template*>& slots) {
        // The old zone must be gone before the new one starts, or the new one would be refused as
        // a second instance; the frame lets the destruction take effect.
        engine::Object::Destroy(&zone->GetGameObject());
        RunFrames(1);
        return Zone(slots);
    }
    // Answers null when the slot has no copy, as after a reload with its structure already
    // destroyed.
    static DestructableStructureController* Structure(RVZoneSaveController& zone, std::size_t slot) {
        RVGoldenInstanceSpawner* spawner = zone.allSpawners[slot].Get();
        engine::GameObject* copy = spawner->SpawnedObject();
        return copy != nullptr ? copy->GetComponent<DestructableStructureController>() : nullptr;
    }
    static void Kill(DestructableStructureController& structure, int cubes) {
        // A killed cube leaves the list, so the front is a different cube each time. The emptiness
        // check matters because one kill can bring down the remaining cubes too.
        for (int i = 0; i < cubes && !structure.allColliderCubes.empty(); ++i) {
            structure.allColliderCubes.front()->KillThis();
        }
    }

    game::WorldGameSaveController* mainSave = nullptr;
    // Shared with the reference manager, so a renderer's material can be compared by identity.
    std::shared_ptr<engine::Material> gold;
};

TEST_F(BonusZoneTest, GoldenCopiesAreGoldAndClaimOnlyThroughTheirSlot) {
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // Set before the zone starts, since the structures get their value from it. Level 2 gives 400,
    // so 600 is split evenly into 300 each, although the wall has 12 cubes and the shed 8.
    game->TotalLevelValue = {100.0f, 200.0f, 400.0f};
    auto wall = GoldenTemplate("Wall", 12);
    auto shed = GoldenTemplate("Shed", 8);
    const std::vector<engine::Template*> slots = {wall.get(), shed.get()};
    RVZoneSaveController* zone = Zone(slots);
    ASSERT_EQ(zone->AllStructures().size(), 2u);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        EXPECT_FLOAT_EQ(zone->AllStructures()[slot]->TotalValue, 400.0f * 1.5f / 2.0f)
            << "together the golden structures are worth one and a half levels";
        engine::GameObject* copy = zone->allSpawners[slot]->SpawnedObject();
        ASSERT_NE(copy, nullptr);
        // Inactive children are searched too, so a link on a switched-off cube would also be
        // found.
        EXPECT_TRUE(copy->GetComponentsInChildren<game::SaveableWorldGameplayItem>(true).empty());
        for (engine::MeshRenderer* renderer : copy->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
            EXPECT_EQ(renderer->SharedMaterials()[0], gold);
        }
    }
    // A part of the wall and the whole shed break; then the level is left and played again.
    Kill(*Structure(*zone, 0), 3);
    Kill(*Structure(*zone, 1), 8);
    // Four seconds of play, at 50 frames a second.
    RunFrames(200, 1.0f / 50.0f);
    // Slot 1 is the shed. The wall in slot 0 is missing because a structure is claimed as a whole,
    // not by its broken cubes.
    EXPECT_EQ(engine::Prefs::GetString("RVSaveString", ""), "1");
    EXPECT_TRUE(mainSave->LoadList().empty()) << "golden cubes must not claim in the level's save";
    EXPECT_EQ(engine::Prefs::GetString("SaveString", ""), "");

    zone = Reload(zone, slots);
    DestructableStructureController* wallAgain = Structure(*zone, 0);
    ASSERT_NE(wallAgain, nullptr);
    EXPECT_EQ(wallAgain->CurrentColliders(), 12) << "a part-broken golden structure comes back whole";
    EXPECT_TRUE(zone->allSpawners[1]->Destroyed());
    EXPECT_EQ(zone->allSpawners[1]->SpawnedObject(), nullptr);
    // The gone shed counts as one finished unit.
    EXPECT_NEAR(zone->TotalProgress(), 1.0f - 12.0f / 13.0f, 1e-5f);
}

TEST_F(BonusZoneTest, TwentyCubesCollapseTheHiddenAtFiveAndAllBelowThree) {
    // A shown structure of 18 cubes and a hidden one of 2 (too small to collapse on its own).
    auto big = GoldenTemplate("Big", 18);
    auto small = GoldenTemplate("Small", 2);
    RVZoneSaveController* zone = Zone({big.get(), small.get()});
    DestructableStructureController* shown = Structure(*zone, 0);
    DestructableStructureController* hidden = Structure(*zone, 1);
    // Just the first structure is shown. The second keeps the state it was spawned in, which makes
    // it the hidden one that collapses first.
    shown->SetEnabledStatus(true, true, 0.0f);
    std::vector<float> reported;
    zone->OnTotalProgressChanged.Add([&reported](float progress) { reported.push_back(progress); });
    struct Step {
        const char* what;
        int shownKills;
        int shownLeft;
        int hiddenLeft;
        float progress;
        bool completed;
    };
    // The steps build on each other. Of 20 cubes, 14 kills leave 4 + 2 = 6. One more makes 3 + 2 =
    // 5, which takes the hidden pair and leaves 3, still not below three. The last kill leaves 2,
    // so these fall as well.
    const Step steps[] = {
        {"6 standing: nothing collapses", 14, 4, 2, 14.0f / 20.0f, false},
        {"5 standing: the hidden structure collapses, the shown one stands", 1, 3, 0, 17.0f / 20.0f, false},
        {"2 standing: everything collapses and the task is done", 1, 0, 0, 1.0f, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Kill(*shown, step.shownKills);
        EXPECT_EQ(shown->CurrentColliders(), step.shownLeft);
        EXPECT_EQ(hidden->CurrentColliders(), step.hiddenLeft);
        EXPECT_NEAR(zone->TotalProgress(), step.progress, 1e-5f);
        // Stops the test here if nothing was reported, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(reported.empty());
        // The last report must already include the cubes that collapsed as a result of the kill.
        EXPECT_FLOAT_EQ(reported.back(), zone->TotalProgress());
        EXPECT_EQ(zone->attachedTask.IsCompleted, step.completed);
    }
}

TEST_F(BonusZoneTest, AZoneWhoseStructuresAreAllGoneStartsComplete) {
    auto wall = GoldenTemplate("Wall", 4);
    const std::vector<engine::Template*> slots = {wall.get()};
    RVZoneSaveController* zone = Zone(slots);
    Kill(*Structure(*zone, 0), 4);
    EXPECT_TRUE(zone->attachedTask.IsCompleted);
    // Removes the task's own stored completion, so after the reload it can be complete only
    // because the slot's structure is gone.
    engine::Prefs::DeleteKey(zone->attachedTask.TaskSaveString());
    zone = Reload(zone, slots);
    // The single slot counts as one finished unit of one, although no structure is left to
    // measure.
    EXPECT_FLOAT_EQ(zone->TotalProgress(), 1.0f);
    EXPECT_TRUE(zone->attachedTask.IsCompleted);
    EXPECT_TRUE(zone->AllStructures().empty());
}

TEST_F(BonusZoneTest, ASecondZoneIsRefusedAndTheFirstStaysRegistered) {
    auto wall = GoldenTemplate("Wall", 4);
    RVZoneSaveController* first = Zone({wall.get()});
    // The first zone is still alive, so this one is refused. Both roots have the same name, which
    // is why the message shows it twice.
    RVZoneSaveController* second = Zone({wall.get()});
    EXPECT_EQ(log.CountContaining(
                  "Instance of this singleton already exists! New: Bonus Zone | Existing: Bonus Zone"),
              1);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(RVZoneSaveController::Instance(), first);
    EXPECT_EQ(game::WorldGameSaveController::Instance(), mainSave) << "the level's save keeps its own slot";
}

} // namespace
