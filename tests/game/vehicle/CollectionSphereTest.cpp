#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/gameplay/IPlayerInteractable.h"
#include "game/vehicle/PlayerInteractionController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::Vector3;

/// A pickup that counts what the collection sphere tells it.
class Pickup : public engine::Behaviour, public game::IPlayerInteractable {
public:
    int entered = 0;
    int exited = 0;
    game::PlayerController* by = nullptr;
    void OnPlayerEnteredZone(game::PlayerController* player) override {
        ++entered;
        by = player;
    }
    void OnPlayerExitZone(game::PlayerController*) override { ++exited; }
};

TEST_F(VehicleTest, TheCollectionSphereMeetsPickupsAndGrowsWithMagnets) {
    engine::GameObject* coin = Box("Coin", {0, 0.5f, 30}, {0.5f, 0.5f, 0.5f}, 0);
    auto* pickup = coin->AddComponent<Pickup>();
    engine::GameObject* rock = Box("Rock", {6, 0.5f, 30}, {0.5f, 0.5f, 0.5f}, 0);
    (void)rock;
    // Drive past the coin: within the 3-unit sphere, clear of the body.
    player->GetTransform().SetPosition({2.5f, 0, 20});
    movement->ChangeHeading(Vector3::Forward(), 1.0f);
    RunUntil([&] { return pickup->entered > 0; }, 300);
    EXPECT_EQ(pickup->entered, 1);
    EXPECT_EQ(pickup->by, player);
    RunUntil([&] { return pickup->exited > 0; }, 300);
    EXPECT_EQ(pickup->exited, 1);
    EXPECT_EQ(pickup->entered, 1);

    // Magnets: the day one on and off twice leaves the base size; a permanent one counts once.
    auto* interaction = player->GetPlayerInteractionController();
    engine::Transform* sphere = player->GetTransform().Find("CollectionSphere");
    game::ScriptablePowerup day;
    game::ScriptablePowerup forever;
    interaction->collectionRangeDayPowerup = &day;
    interaction->collectionRangeForeverPowerup = &forever;
    interaction->Start();
    for (int i = 0; i < 2; ++i) {
        day.ActivateThisUpgrade(60);
        EXPECT_FLOAT_EQ(sphere->LocalScale().x, 3.5f);
        day.EndThisPowerup();
        EXPECT_FLOAT_EQ(sphere->LocalScale().x, 1.0f);
    }
    forever.ActivateThisUpgrade(0);
    forever.EndThisPowerup();
    forever.ActivateThisUpgrade(0);
    EXPECT_FLOAT_EQ(sphere->LocalScale().x, 1.25f);
}

} // namespace
} // namespace vehicle_fixtures
