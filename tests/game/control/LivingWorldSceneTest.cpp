#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/VaccumTruckInteractionController.h"
#include "game/control/GameManager.h"
#include "game/control/SceneLoadManager.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/WalkingZombie.h"
#include "tests/game/control/GameFixture.h"

namespace {

class LivingWorldSceneTest : public game_fixtures::GameTest {};

TEST_F(LivingWorldSceneTest, TheWorldsZombiesWakeOnTheMeshBuiltAtActivationAndTheTruckHasItsGrinders) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    auto zombies = engine::Engine::Current()->FindObjectsOfType<game::WalkingZombie>(false);
    ASSERT_EQ(zombies.size(), 6u);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (game::WalkingZombie* zombie : zombies) {
                if (!zombie->IsPathing()) {
                    return false;
                }
            }
            return true;
        },
        600));
    for (game::WalkingZombie* zombie : zombies) {
        EXPECT_TRUE(zombie->agent->IsOnNavMesh());
        EXPECT_FALSE(zombie->IsRagdoll);
    }
    EXPECT_EQ(log.CountContaining("no navigation mesh"), 0);

    game::GameManager::Instance()->TransitionToBuildingZone();
    ASSERT_TRUE(RunUntilWorld(game::SceneLoadManager::kBuildingZoneScene));
    RunFrames(5);
    // The truck is the player's vehicle, hidden while the scene opens on the map.
    auto trucks = engine::Engine::Current()->FindObjectsOfType<game::VaccumTruckInteractionController>(true);
    ASSERT_EQ(trucks.size(), 1u);
    ASSERT_EQ(trucks[0]->allDropoffs.size(), 3u);
    for (const auto& grinder : trucks[0]->allDropoffs) {
        ASSERT_TRUE(grinder);
        EXPECT_TRUE(grinder->attachedPile);
    }
    // Nothing is sucked before a zone is being cleaned and the truck comes by.
    EXPECT_EQ(trucks[0]->DropoffOn(), 0);
    // Trash lies only in the littered zones, which scatter it once unlocked: none lies before.
    EXPECT_EQ(engine::Engine::Current()->FindObjectsOfType<game::CleanableGroundPiece>(false).size(), 0u);
}

} // namespace
