/*
 * Checks the wrecking-ball pad through its cycle of waiting, showing, being driven on and waiting
 * again. DelaySpawn is the wait before it shows and DelayActive the time it stays; both at or
 * below zero means it is neither waiting nor on offer. Play stores whether the powerup was used
 * before and then boots the level, which decides between a free first use and a rewarded one.
 * Tests wait for the pad to become usable before they move the player onto it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/WreckingBallPurchaseAreaController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using game::WreckingBallPurchaseAreaController;

/// Where the pad lies from the player's start: off the start, inside the room the level keeps free around it.
const engine::Vector3 kPadOffset{0, 0, -7};

/// A level in play with a wrecking-ball pad beside the player; a rewarded fill takes 2 s.
class WreckingBallPadTest : public ads_test::AdsTest {
protected:
    void Play(bool boughtBefore, engine::Vector2 showupRange = {15, 35}) {
        engine::Prefs::SetInt(WreckingBallPurchaseAreaController::HasBoughtWreckingBallKey,
                              boughtBefore ? 1 : 0);
        PlayLevel(2, {{"F_RV_LOADING", 2}});
        player = game::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        home = player->GetTransform().Position();
        engine::GameObject* made =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/WreckingBallPad"),
                                home + kPadOffset, engine::Quaternion::Identity());
        pad = made->GetComponent<WreckingBallPurchaseAreaController>();
        // Set before the pad's first frame runs, so that the waits a test looks at follow this
        // range.
        pad->delayShowupRange = showupRange;
        RunFrames(1);
    }
    /// Waits for the pad to show and its entrance to end.
    void WaitUntilUsable() {
        ASSERT_TRUE(RunUntil([&] { return pad->IsActive(); }, 2000, 0.1f));
    }
    void DriveOn() { MovePlayer(home + kPadOffset); }
    void DriveOff() { MovePlayer(home); }
    void MovePlayer(engine::Vector3 position) {
        player->GetTransform().SetPosition(position);
        // Gives the pad time to notice that the player came or went.
        RunFrames(2);
    }

    game::PlayerController* player = nullptr;
    WreckingBallPurchaseAreaController* pad = nullptr;
    engine::Vector3 home;
};

TEST_F(WreckingBallPadTest, TheFirstUseIsFree_TheNextShowingIsAtLeast30SecondsAfterThePowerupEnds) {
    Play(false);
    EXPECT_FALSE(pad->IsRV());
    EXPECT_GE(pad->DelaySpawn(), 15.0f);
    WaitUntilUsable();
    DriveOn();
    EXPECT_TRUE(player->CurrentWreckingBallStatus());
    EXPECT_EQ(engine::Prefs::GetInt(WreckingBallPurchaseAreaController::HasBoughtWreckingBallKey, 0), 1);
    // The free use is spent: the same pad asks for a video from now on.
    EXPECT_TRUE(pad->IsRV());
    // Gone while the powerup runs.
    EXPECT_LE(pad->DelayActive(), 0.0f);
    EXPECT_LE(pad->DelaySpawn(), 0.0f);
    EXPECT_EQ(rewardedShown, 0);
    DriveOff();
    player->wreckingBallPowerup->EndThisPowerup();
    // The limits are the default range of 15 to 35 s plus 15 s, which gives 30 to 50.
    EXPECT_GE(pad->DelaySpawn(), 30.0f);
    EXPECT_LE(pad->DelaySpawn(), 50.0f);
}

TEST_F(WreckingBallPadTest, ARewardedPadFillsInTwoSecondsAndGrantsAfterTheVideo_LeavingEarlyEmptiesTheBar) {
    Play(true);
    EXPECT_TRUE(pad->IsRV());
    WaitUntilUsable();
    DriveOn();
    RunFrames(60);
    // Sixty frames are about one second of the two-second fill. The tolerance also takes in the
    // two frames that DriveOn has already run.
    EXPECT_NEAR(pad->FillAmount(), 0.5f, 0.05f);
    DriveOff();
    EXPECT_EQ(pad->FillAmount(), 0.0f);
    EXPECT_FALSE(ads->RewardedShowing());

    DriveOn();
    ASSERT_TRUE(RunUntil([&] { return ads->RewardedShowing(); }, 150));
    // The powerup is held back while the video is up and granted only after the close.
    EXPECT_FALSE(player->CurrentWreckingBallStatus());
    ViewerCloses(sim::AdFormat::Rewarded);
    ASSERT_TRUE(RunUntilReal([&] { return player->CurrentWreckingBallStatus(); }));
}

/// A drive over the pad while it waits to show: the wait grows by 1.5 s, capped at the range's end.
struct DriveOverCase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    bool timedOutFirst; // a rewarded pad that nobody used: its wait is the range plus 15 s
    float waitBefore;
    float waitAfter;
};

class WreckingBallPadDriveOverTest : public WreckingBallPadTest,
                                     public testing::WithParamInterface<DriveOverCase> {};

TEST_P(WreckingBallPadDriveOverTest, DrivingOverTheWaitingPadDelaysItUpToTheRangesEnd) {
    const DriveOverCase& c = GetParam();
    // The time-out case needs a rewarded pad, so the same flag also marks the powerup as bought.
    // With 30 to 35 the first wait starts above 10 and passes it on the way down; after a time-out
    // the wait is 45 to 50, so 45 can be reached too.
    Play(c.timedOutFirst, {30, 35});
    if (c.timedOutFirst) {
        WaitUntilUsable();
        // A wait above zero again shows that the pad timed out unused and started its next round.
        ASSERT_TRUE(RunUntil([&] { return pad->DelaySpawn() > 0.0f; }, 400, 0.1f));
    }
    ASSERT_TRUE(RunUntil([&] { return pad->DelaySpawn() <= c.waitBefore; }, 1000, 0.05f));
    DriveOn();
    // 10 + 1.5 gives 11.5, within the range. 45 + 1.5 would be 46.5, so the cap brings it down to
    // 35, and driving over shortens that wait.
    EXPECT_NEAR(pad->DelaySpawn(), c.waitAfter, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Waits, WreckingBallPadDriveOverTest,
                         testing::Values(DriveOverCase{"TenBecomesElevenAndAHalf", false, 10.0f, 11.5f},
                                         DriveOverCase{"FortyFiveAfterATimeOutBecomesThirtyFive", true, 45.0f,
                                                       35.0f}),
                         [](const testing::TestParamInfo<DriveOverCase>& info) { return info.param.name; });

TEST_F(WreckingBallPadTest, TheTutorialCallsThePadInOnceTheBuildingFallsAndThePowerAllows) {
    Play(false);
    auto* upgrades = player->GetGameObject().GetComponent<game::PlayerUpgradeController>();
    game::ScriptableUpgrade& power = *upgrades->PowerUpgrade;
    auto* building = engine::GameObject::Create("Tutorial building")
                         ->AddComponent<game::DestructableStructureController>();
    // Set by hand, so the building counts as fallen without being knocked down in play.
    building->IsBuildingDestroyed = true;
    power.ClearLevel();
    pad->ActivateDelay(building);
    // The fallen building alone is not enough: with the power level cleared, the pad stays away.
    EXPECT_LE(pad->DelayActive(), 0.0f);
    power.TryIncrementUpgradeLevel(false);
    // Raising the power is the second condition. The pad has its full active time at once, with no
    // frame run in between.
    EXPECT_FLOAT_EQ(pad->DelayActive(), WreckingBallPurchaseAreaController::ActiveTime);
    power.ClearLevel();
}

} // namespace
