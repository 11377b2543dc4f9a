/*
 * Checks when and where a cash drone appears around the player. Spawner builds a controller with
 * its level and spots in place, and RunSeconds then moves the clock in coarse steps so that waits
 * of minutes take few frames. One test asks PickSpot directly, and the others watch CurrentDrone
 * change as time passes. The time checks sit just before and just after a limit, so a changed
 * delay or step length can break them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/control/GameManager.h"
#include "game/vehicle/CashDroneSpawnController.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace {

using game::CashDroneSpawnController;

class CashDroneSpawnTest : public vehicle_fixtures::VehicleTest {
protected:
    CashDroneSpawnController* Spawner(int level, const std::vector<engine::Vector3>& spots) {
        game::GameManager::SetLevelOnCurrent(level);
        engine::GameObject* object = engine::GameObject::Create("DroneSpawner");
        // The template and the spots are filled in while the object is inactive, so the controller
        // first runs with its data complete. The level is set even earlier for the same reason.
        object->SetActive(false);
        auto* spawner = object->AddComponent<CashDroneSpawnController>();
        spawner->droneObject = engine::Assets::Load<engine::Template>("templates/CashDrone");
        for (const engine::Vector3& at : spots) {
            engine::GameObject* spot = engine::GameObject::Create("Spot");
            spot->GetTransform().SetPosition(at);
            spawner->moneyDroneSpawnPositions.emplace_back(&spot->GetTransform());
        }
        object->SetActive(true);
        RunFrames(1);
        return spawner;
    }
    // Rounds up to whole quarter seconds: 1.5 gives 6 frames, 1.6 would give 7. A step of 0.25 is
    // exact in binary, so the sum does not drift over long waits.
    void RunSeconds(float seconds) {
        constexpr float kStep = 0.25f;
        for (float passed = 0.0f; passed < seconds; passed += kStep) {
            RunFrames(1, kStep);
        }
    }
};

TEST_F(CashDroneSpawnTest, PicksTheNearestSpotAheadThatIsNeitherTooCloseNorTooFarAside) {
    struct Case {
        const char* name;
        std::vector<engine::Vector3> spots;
        int expected; // index of the spot taken, -1 for none
    };
    // Spots are offsets from the player. In the fourth case the spot at 4 is too close, {9, 0, 12}
    // is 15 away and {0, 0, 8} is 8 away, so index 3 wins over the one at 30.
    const std::vector<Case> cases = {
        {"behind or level with the player", {{0, 0, -20}, {3, 0, 0}}, -1},
        {"within 5", {{0, 0, 4}, {3, 0, 3}}, -1},
        {"10 or more aside", {{10, 0, 20}, {-12, 0, 8}}, -1},
        {"nearest of those left", {{0, 0, 4}, {0, 0, 30}, {9, 0, 12}, {0, 0, 8}}, 3},
        {"ties to the earlier", {{3, 0, 8}, {-3, 0, 8}}, 0},
    };
    const engine::Vector3 at = player->GetTransform().Position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each case starts with an empty list, so the expected index counts
        // this case's spots alone.
        CashDroneSpawnController* spawner = Spawner(2, {});
        for (const engine::Vector3& spot : c.spots) {
            engine::GameObject* object = engine::GameObject::Create("Spot");
            object->GetTransform().SetPosition(at + spot);
            spawner->moneyDroneSpawnPositions.emplace_back(&object->GetTransform());
        }
        engine::Transform* picked = spawner->PickSpot(at);
        engine::Transform* expected =
            c.expected < 0 ? nullptr
                           : spawner->moneyDroneSpawnPositions[static_cast<std::size_t>(c.expected)].Get();
        EXPECT_EQ(picked, expected);
    }
}

TEST_F(CashDroneSpawnTest, ADroneComesAfter30SecondsAndTheNext120SecondsAfterItHasGone) {
    CashDroneSpawnController* spawner = Spawner(2, {{0, 0, 12}});
    EXPECT_FALSE(spawner->moneyDroneSpawnPositions[0]->GetGameObject().ActiveSelf()) << "spots are hidden";
    // The first drone is due at 30 s: none at 29 s, one at 30.5 s.
    RunSeconds(29.0f);
    EXPECT_EQ(spawner->CurrentDrone(), nullptr);
    RunSeconds(1.5f);
    engine::GameObject* drone = spawner->CurrentDrone();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->GetTransform().Position(), engine::Vector3(0, 0, 12));
    // Nobody comes to its pad: it leaves after 30 s and its 2 s clip; the 120 s wait starts only then.
    RunSeconds(40.0f);
    EXPECT_EQ(spawner->CurrentDrone(), nullptr);
    // The drone is gone at about 62 s, so the next is due near 182 s. The clock reads about 180.5
    // s here and 185.5 s after the last wait.
    RunSeconds(110.0f);
    EXPECT_EQ(spawner->CurrentDrone(), nullptr);
    RunSeconds(5.0f);
    EXPECT_NE(spawner->CurrentDrone(), nullptr);
}

TEST_F(CashDroneSpawnTest, NoDroneOnLevel0AndRetriesEveryTwoSecondsWithoutASpot) {
    CashDroneSpawnController* first = Spawner(0, {{0, 0, 12}});
    RunSeconds(40.0f);
    EXPECT_EQ(first->CurrentDrone(), nullptr);
    engine::Object::Destroy(&first->GetGameObject());
    CashDroneSpawnController* spawner = Spawner(2, {{0, 0, 12}});
    player->GetTransform().SetPosition({0, 0, 20}); // the spot is behind
    // The 30 s wait has run out, but the spot at z 12 lies behind the player at z 20. The delay
    // left is then the short retry, not another long wait.
    RunSeconds(31.0f);
    EXPECT_EQ(spawner->CurrentDrone(), nullptr);
    EXPECT_LE(spawner->DroneSpawnDelay(), 2.0f);
    player->GetTransform().SetPosition({0, 0, 0});
    // Nine frames of 0.25 s outlast a full 2 s retry, wherever in that wait the player moved back.
    RunSeconds(2.25f);
    EXPECT_NE(spawner->CurrentDrone(), nullptr);
}

} // namespace
