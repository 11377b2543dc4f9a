/*
 * Checks the construction side of the game: which blueprints are owned and stored, how finished
 * buildings take turns on camera, and which objects show in which mode. Blueprints are stored by
 * their position in the manager's full list, so that list has to be filled before the manager
 * starts. Building displays pass through a queue that waits for a loaded game, a player and the
 * absence of blockers. The frame loop then watches the tile cameras to see the order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameplayObjectParent.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/vehicle/PlayerController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using game::ConstructionTileLocation;
using game::ScriptableBlueprint;
using game::WorldMetaConstructionManager;

class WorldMetaConstructionManagerTest : public testing_support::EngineTest {
protected:
    WorldMetaConstructionManagerTest() {
        // The number in the ID equals the position in the list, so a stored 2 means House2 and
        // valid positions run from 0 to 9.
        for (int i = 0; i < 10; ++i) {
            auto blueprint = std::make_unique<ScriptableBlueprint>();
            blueprint->BuildingID = "House" + std::to_string(i);
            blueprints.push_back(std::move(blueprint));
        }
    }
    // The loaded flag is static; left on, it would let displays start early in a later test.
    ~WorldMetaConstructionManagerTest() override { game::SceneLoadManager::SetGameLoaded(false); }

    WorldMetaConstructionManager* Create() {
        GameObject* object = GameObject::Create("ConstructionMeta");
        // The manager turns stored positions into blueprints when it starts, so the object is not
        // activated until AllBlueprints is complete.
        object->SetActive(false);
        auto* manager = object->AddComponent<WorldMetaConstructionManager>();
        for (auto& blueprint : blueprints) {
            manager->AllBlueprints.emplace_back(blueprint.get());
        }
        object->SetActive(true);
        return manager;
    }
    /// A tile whose camera logs when the tile's display starts and ends.
    ConstructionTileLocation* Tile(const std::string& name) {
        auto* tile = GameObject::Create(name)->AddComponent<ConstructionTileLocation>();
        GameObject* camera = GameObject::Create(name + "Camera");
        camera->SetActive(false);
        tile->cam = camera;
        return tile;
    }

    // The fixture owns the blueprints. Holding them by pointer keeps their addresses fixed while
    // the vector grows, and the manager is given those addresses.
    std::vector<std::unique_ptr<ScriptableBlueprint>> blueprints;
};

TEST_F(WorldMetaConstructionManagerTest, OwnedBlueprintsAreStoredByPosition) {
    // Of these entries x, -1 and 99 are dropped, both 2s stay and the trailing comma adds nothing.
    // The unlock mark of House5 then adds position 5, and the result is written back as "2,2,5".
    Prefs::SetString("OwnedBPNew", "2,x,-1,99,2,");
    Prefs::SetInt("Unlocked_House5", 1);
    WorldMetaConstructionManager* manager = Create();
    ASSERT_EQ(manager->AllOwnedBlueprints.size(), 3u);
    EXPECT_EQ(manager->AllOwnedBlueprints[0].Get(), blueprints[2].get());
    EXPECT_EQ(manager->AllOwnedBlueprints[1].Get(), blueprints[2].get());
    EXPECT_EQ(Prefs::GetString("OwnedBPNew"), "2,2,5");

    int changes = 0;
    manager->OnBlueprintsChanged.Add([&changes](int) { ++changes; });
    manager->AddBlueprint(blueprints[5].get());
    EXPECT_EQ(changes, 0) << "an owned blueprint is not added again";
    manager->AddBlueprint(blueprints[7].get());
    // Removing takes out one copy: "2,2,5,7" becomes "2,5,7". This and the adding of House7 are
    // the two changes counted.
    manager->RemoveBlueprint(blueprints[2].get());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Prefs::GetString("OwnedBPNew"), "2,5,7");

    // One missing from the list of all blueprints is logged, never saved as blueprint 0.
    ScriptableBlueprint stranger;
    stranger.BuildingID = "Stranger";
    manager->AddBlueprint(&stranger);
    EXPECT_EQ(Prefs::GetString("OwnedBPNew"), "2,5,7");
    // The answer for an unknown blueprint is 0, which is also the position of House0, so it cannot
    // be used to tell whether a blueprint is in the list.
    EXPECT_EQ(manager->GetIndexForBlueprint(&stranger), 0);
    EXPECT_EQ(log.Count("WorldMetaConstructionManager: owned blueprint 'Stranger' is not in the list of all "
                        "blueprints; not saved"),
              1);
}

TEST_F(WorldMetaConstructionManagerTest, FinishedBuildingsAreShownOneAtATime) {
    WorldMetaConstructionManager* manager = Create();
    std::vector<ConstructionTileLocation*> tiles = {Tile("A"), Tile("B"), Tile("C"), Tile("D")};
    for (int i = 0; i < 3; ++i) {
        manager->EnqueueBuildingDisplay(tiles[i]);
    }
    // B goes while it waits in the queue, and the queue has to pass over it. Its pointer is dead
    // from here on, so the loop below visits only 0, 2 and 3.
    engine::Object::DestroyImmediate(&tiles[1]->GetGameObject());
    auto cameraOn = [&](int i) {
        return tiles[i]->cam->ActiveSelf();
    };

    RunFrames(30);
    EXPECT_FALSE(cameraOn(0)) << "nothing before the game has loaded and the player exists";
    game::SceneLoadManager::SetGameLoaded(true);
    GameObject::Create("Player")->AddComponent<game::PlayerController>();
    const int blocker = 0;
    // The blocker is known by its address. It is added twice and removed once, and the displays
    // still start, so adding it again does not count twice.
    manager->AddCameraAnimationBlocker(&blocker);
    manager->AddCameraAnimationBlocker(&blocker);
    RunFrames(30);
    EXPECT_FALSE(cameraOn(0)) << "nor while a camera animation blocks";
    manager->RemoveCameraAnimationBlocker(&blocker);

    std::vector<std::string> order;
    bool lastQueued = false;
    // 400 frames of 0.02 s give 8 s of game time for the three displays.
    for (int frame = 0; frame < 400; ++frame) {
        if (!lastQueued && cameraOn(2)) {
            manager->EnqueueBuildingDisplay(tiles[3]); // the queue is empty while C is shown
            lastQueued = true;
        }
        RunFrames(1, 0.02f);
        int shown = 0;
        for (int i : {0, 2, 3}) {
            if (cameraOn(i)) {
                ++shown;
                // A camera stays on for many frames; its name is noted only when it differs from
                // the last one, so a display counts once.
                if (order.empty() || order.back() != tiles[i]->GetGameObject().Name()) {
                    order.push_back(tiles[i]->GetGameObject().Name());
                }
            }
        }
        ASSERT_LE(shown, 1) << "frame " << frame;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(WorldMetaConstructionManagerTest, ObjectsShowOnlyInTheirMode) {
    WorldMetaConstructionManager* manager = Create();
    GameObject* construction = GameObject::Create("Cranes");
    construction->AddComponent<game::GameplayObjectParent>()->isConstruction = true;
    GameObject* demolition = GameObject::Create("Rubble");
    demolition->AddComponent<game::GameplayObjectParent>()->isConstruction = false;
    // In this frame the objects take on the manager's starting mode, which is not construction.
    // The later switch shows at once, with no frame in between.
    RunFrames(1);
    EXPECT_FALSE(construction->ActiveSelf());
    EXPECT_TRUE(demolition->ActiveSelf());
    manager->SetActiveStatus(true);
    EXPECT_TRUE(manager->IsActive);
    EXPECT_TRUE(construction->ActiveSelf());
    EXPECT_FALSE(demolition->ActiveSelf());
}

} // namespace
