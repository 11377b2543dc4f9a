/*
 * Tests the task of finding items in destructible structures: its text, its gold effects, the
 * moment it completes and what it saves. Items() fills the controller while its object is inactive
 * and then switches it on; the tests break cubes with KillThis and read the task, the progress and
 * the saved items afterwards. Build comes from the base fixture and puts the structures into the
 * scene. The reload test destroys everything and builds the same structures again, so the stored
 * claims are what links its two halves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/GameManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/gameplay/FindSpecialItemsController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "tests/game/gameplay/StructureFixture.h"

namespace {

using game::DestructableStructureController;
using game::FindSpecialItemsController;

/// A level (number 2) with the shared gold effect.
class FindSpecialItemsTest : public game_fixtures::StructureTest {
protected:
    FindSpecialItemsTest() {
        game::GameManager::SetLevelOnCurrent(2);
        // The fixture owns this template and the reference manager gets a bare pointer to it, so
        // goldExplode has to stay alive for as long as structures can still fall.
        goldExplode = std::make_unique<engine::Template>("templates/GoldExplode",
                                                         engine::Json{{"name", "Gold Explode"}});
        engine::GameObject::Create("References")
            ->AddComponent<game::GameObjectReferenceManager>()
            ->GoldExplode = goldExplode.get();
    }

    /// The task over the structures, started.
    FindSpecialItemsController* Items(const std::vector<DestructableStructureController*>& structures) {
        engine::GameObject* object = engine::GameObject::Create("Special Items");
        // The object stays inactive while its fields are filled, so that the controller starts
        // with its task text and the whole list of structures in place.
        object->SetActive(false);
        auto* items = object->AddComponent<FindSpecialItemsController>();
        items->attachedTask.TaskID = "SpecialItems";
        // The placeholder, spelled BLGD, is replaced by the number of structures: three of them
        // give "Find the items in 3 buildings".
        items->attachedTask.DisplayString = "Find the items in $BLGD_VALUE buildings";
        for (DestructableStructureController* structure : structures) {
            items->allStructures.emplace_back(structure);
            // Cube links without numbers, as the generated structures carry them.
            for (const auto& cube : structure->allColliderCubes) {
                cube->GetGameObject().AddComponent<game::SaveableWorldGameplayItem>();
            }
        }
        object->SetActive(true);
        RunFrames(3);
        return items;
    }
    // Each inner list makes one cube, so Cubes(10) describes a structure that takes ten removals
    // to empty.
    static std::vector<std::vector<float>> Cubes(int count) {
        return std::vector<std::vector<float>>(count, {0.5f});
    }
    static int GoldEffects() {
        int count = 0;
        for (engine::Transform* t : engine::Engine::Current()->FindObjectsOfType<engine::Transform>(true)) {
            // The name matches with or without the suffix of an instantiated copy, and each
            // comparison adds 1 or 0 to the count.
            count += t->GetGameObject().Name() == "Gold Explode(Clone)" ||
                     t->GetGameObject().Name() == "Gold Explode";
        }
        return count;
    }

    std::unique_ptr<engine::Template> goldExplode;
};

TEST_F(FindSpecialItemsTest, TheTextCountsTheStructuresAndEachDestroyedOneShowsGold) {
    std::vector<DestructableStructureController*> structures = {
        Build(Cubes(3), {0, 0, 0}), Build(Cubes(3), {0, 0, 20}), Build(Cubes(3), {10, 0, 30})};
    FindSpecialItemsController* items = Items(structures);
    EXPECT_EQ(items->attachedTask.DisplayString, "Find the items in 3 buildings");
    for (int destroyed = 1; destroyed <= 3; ++destroyed) {
        DestructableStructureController& structure = *structures[destroyed - 1];
        // KillThis takes the cube out of the list, so front() is another cube each time round.
        // Looping until the list is empty also copes with a collapse that removes several cubes at
        // once.
        while (!structure.allColliderCubes.empty()) {
            structure.allColliderCubes.front()->KillThis();
        }
        RunFrames(1);
        // The count is cumulative: after the second structure it must be 2, so the first effect
        // still exists and neither structure has shown two.
        EXPECT_EQ(GoldEffects(), destroyed);
    }
    EXPECT_TRUE(items->attachedTask.IsCompleted);
}

TEST_F(FindSpecialItemsTest, ABuildingOfTenCubesCompletesWithTheTenth) {
    DestructableStructureController* building = Build(Cubes(10), {0, 0, 0}, true);
    int removed = 0;
    // The counter is attached before Items() starts the controller, ahead of any handler added at
    // that start, so that it has already counted the cube that completes the task.
    building->OnColliderCubeRemoved.Add([&removed](DestructableStructureController*) { ++removed; });
    FindSpecialItemsController* items = Items({building});
    // Minus one tells a completion that never fired from one that fired before a cube was removed.
    int removedAtCompletion = -1;
    items->attachedTask.OnTaskCompleted.Add([&](game::GameplayTask*) { removedAtCompletion = removed; });
    while (!building->allColliderCubes.empty()) {
        building->allColliderCubes.front()->KillThis();
    }
    EXPECT_EQ(removedAtCompletion, 10);
    EXPECT_FLOAT_EQ(items->TotalProgress(), 1.0f);
}

TEST_F(FindSpecialItemsTest, StructuresDestroyedBeforeAReloadStayDone) {
    std::vector<DestructableStructureController*> structures = {Build(Cubes(4), {0, 0, 0}),
                                                                Build(Cubes(4), {0, 0, 20}, true)};
    FindSpecialItemsController* items = Items(structures);
    for (DestructableStructureController* structure : structures) {
        while (!structure->allColliderCubes.empty()) {
            structure->allColliderCubes.front()->KillThis();
        }
    }
    // 200 steps of 1/50 s give 4 seconds of game time before the level is torn down.
    RunFrames(200, 1.0f / 50.0f);
    EXPECT_TRUE(items->attachedTask.IsCompleted);
    // Leave the level and come back: the same structures stand again until the stored claims go.
    engine::Object::Destroy(&items->GetGameObject());
    for (DestructableStructureController* structure : structures) {
        engine::Object::Destroy(&structure->GetGameObject());
    }
    // One frame lets the destroyed objects go before the same structures are built in their
    // places.
    RunFrames(1);
    items = Items({Build(Cubes(4), {0, 0, 0}), Build(Cubes(4), {0, 0, 20}, true)});
    for (const auto& structure : items->allStructures) {
        // No cube is killed after the rebuild, so a count of 0 can come only from the stored
        // claims.
        EXPECT_EQ(structure->CurrentColliders(), 0);
    }
    EXPECT_FLOAT_EQ(items->TotalProgress(), 1.0f);
    EXPECT_TRUE(items->attachedTask.IsCompleted);
}

TEST_F(FindSpecialItemsTest, TheLevelsSetTakesTheCubesOfItsStructuresIntoItsOwnSave) {
    // A general save that collects scene items is present before the set arrives, so the test can
    // tell which of the two saves takes the cubes.
    auto* mainSave =
        engine::GameObject::Create("Level Item Save")->AddComponent<game::WorldGameSaveController>();
    mainSave->collectSceneItems = true;
    auto* set = engine::Assets::Load<engine::Template>("templates/SpecialItemsSet");
    ASSERT_NE(set, nullptr);
    auto* items = engine::Instantiate(*set)->GetComponent<FindSpecialItemsController>();
    RunFrames(3);
    ASSERT_EQ(items->allStructures.size(), 3u);
    // The text differs from the one in Items() because the set brings its own task from the
    // template.
    EXPECT_EQ(items->attachedTask.DisplayString, "Find the items hidden in 3 buildings");
    std::size_t cubes = 0;
    for (const auto& structure : items->allStructures) {
        cubes += structure->allColliderCubes.size();
    }
    // One savable item for each cube: the set has claimed all the cubes of its three structures.
    EXPECT_EQ(items->allSavableItems.size(), cubes);
    DestructableStructureController& first = *items->allStructures.front();
    first.allColliderCubes.front()->KillThis();
    RunFrames(200, 1.0f / 50.0f);
    // The single killed cube is recorded in the set's list, and the general save's list stays
    // empty, so no cube is saved twice.
    EXPECT_EQ(items->LoadList().size(), 1u);
    EXPECT_TRUE(mainSave->LoadList().empty());
}

} // namespace
