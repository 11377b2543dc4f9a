/*
 * Follows a cash drone from the pad's filling bar through the rewarded video to the crate's
 * payout, and through its departure when the player stays away. Play must come before Place,
 * because the drone is positioned relative to the player in the running level. The drone is held
 * through a Ref that turns false once it is destroyed, which the tests use to see it leave.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/control/ADManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/BigMoneyCashDroneController.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using game::BigMoneyCashDroneController;

/// A level worth 1000 with the drone template placed on the player or beside it.
class CashDroneTest : public ads_test::AdsTest {
protected:
    void Play() {
        PlayLevel(2);
        game::GameManager::Instance()->TotalLevelValue = {1000.0f};
        cash = game::CurrencyManager::Instance()->Cash.Get();
        ASSERT_NE(cash, nullptr);
    }
    // A zero offset puts the drone on the player, so its bar starts to fill as frames run.
    BigMoneyCashDroneController* Place(engine::Vector3 offset) {
        const engine::Vector3 at = game::PlayerController::Instance()->GetTransform().Position() + offset;
        engine::GameObject* made =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/CashDrone"), at,
                                engine::Quaternion::Identity());
        drone = made->GetComponent<BigMoneyCashDroneController>();
        return drone.Get();
    }
    void MoveDrone(engine::Vector3 offset) {
        drone->GetTransform().SetPosition(game::PlayerController::Instance()->GetTransform().Position() +
                                          offset);
        // Lets the pad notice the move before the caller reads the bar.
        RunFrames(2);
    }

    game::ScriptableCurrency* cash = nullptr;
    engine::Ref<BigMoneyCashDroneController> drone;
};

/// Far enough that the pad does not reach the player.
const engine::Vector3 kAside{0.0f, 0.0f, 20.0f};

TEST_F(CashDroneTest, AFullBarRunsOneVideoAndTheCratePaysItsValueOnce) {
    Play();
    Place({});
    const float before = cash->Value();
    // Half a second more than the fill time, so the bar is surely full and the video requested.
    RunSeconds(static_cast<float>(game::ADManager::RVADFillBarDelayTimer()) + 0.5f);
    ViewerCloses(sim::AdFormat::Rewarded);
    ASSERT_TRUE(RunUntilReal([&] { return drone && drone->IsBought(); }));
    // A late second completion and a second landing event must not pay again.
    drone->DoActivateThis();
    // Also stops when the drone is gone, so Value is not read through an empty Ref. The payout is
    // the 1500 minimum, since 0.65 of 1000 gives only 650.
    ASSERT_TRUE(RunUntil([&] { return !drone || drone->Value() > 0.0f; }, 600));
    EXPECT_EQ(drone->Value(), 1500.0f) << "0.65 of 1000 is below the least payout";
    drone->OnCashLanded();
    RunSeconds(6.0f);
    EXPECT_FALSE(drone) << "the drone goes once it has paid";
    EXPECT_NEAR(cash->Value() - before, 1500.0f, 0.5f);
    EXPECT_EQ(rewardedShown, 1);
}

TEST_F(CashDroneTest, TheBarEmptiesOffThePadAndStaysEmptyOnceTheDroneLeaves) {
    Play();
    Place({});
    RunSeconds(static_cast<float>(game::ADManager::RVADFillBarDelayTimer()) * 0.5f);
    EXPECT_GT(drone->FillAmount(), 0.0f);
    MoveDrone(kAside);
    EXPECT_EQ(drone->FillAmount(), 0.0f);
    RunSeconds(20.0f);
    MoveDrone({});
    // A quarter second back on the pad must not restart the count of absence: 20 s before it and
    // 10.5 s after it still add up to more than 30 s.
    RunSeconds(0.25f);
    MoveDrone(kAside);
    RunSeconds(10.5f); // absences add up to 30 s
    ASSERT_TRUE(drone);
    EXPECT_LE(drone->DelayActive(), 0.0f);
    MoveDrone({});
    RunSeconds(0.5f);
    // The drone may already have left within that half second, so these checks run only while it
    // exists.
    if (drone) {
        EXPECT_EQ(drone->FillAmount(), 0.0f) << "a leaving drone takes no video";
        drone->DoActivateThis();
        EXPECT_FALSE(drone->IsBought());
    }
    RunSeconds(3.0f);
    EXPECT_FALSE(drone) << "the leaving clip ends the drone";
    EXPECT_EQ(rewardedShown, 0);
}

} // namespace
