/*
 * Plays a booted level and checks when the ad manager lets interstitials, rewarded videos and
 * banners run. Tests reach the manager through the fixture's pointer, which PlayLevel sets, so
 * that call comes first. A typical interstitial path sets or waits out ADTimer, asks
 * OnInterstitialTrigger, runs 5.25 s to get past the break notice, then lets the viewer close the
 * ad. Outcomes are read from events, time scale, audio pause, stored counters and the vehicle's
 * target speed.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ScriptableIAP.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/ui/SingleStarterPackFullScreenPopupController.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "kit/quill/TarvikQuill.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using ads_test::AdsTest;
using game::ADManager;
using game::GameManager;

const char* const kBannerUnit = "rubble-banner-main";

// A key that was never written reads as 0, the same as a stored zero.
int Stored(const char* key) {
    return engine::Prefs::GetInt(key, 0);
}

TEST_F(AdsTest, InterstitialsShowAtNaturalBreaksUnderThePacingRules) {
    PlayLevel(2);
    game::UICanvasManager* screens = game::UICanvasManager::Instance();
    ASSERT_NE(screens, nullptr);
    engine::GameObject* starterPackObject = engine::GameObject::Create("StarterPack");
    // Switched off before the controller is added, so an active object later on means the popup
    // was offered.
    starterPackObject->SetActive(false);
    auto* starterPack = starterPackObject->AddComponent<game::SingleStarterPackFullScreenPopupController>();
    starterPack->starterPackIAP = engine::Assets::Load<game::ScriptableIAP>("data/IAP_StarterPack");
    starterPack->timerString = "StarterPackTimer";
    screens->singleStarterPackFullScreenPopupController = starterPack;
    int closed = 0;
    // Counts what the game hears. The fixture's own count of closes already rises when the viewer
    // acts, before the game has reacted.
    ads->InterstitialADClosed.Add([&] { ++closed; });

    // A fresh install waits "F_FIRST_IS_DELAY" (120 s of real time) from the remote values.
    ASSERT_GT(ads->ADTimer, 100.0f);
    ASSERT_LE(ads->ADTimer, 120.0f);
    // Leaves about a second on the timer. RunSeconds rounds up to quarter seconds: from 119.9 it
    // is asked for 118.9, runs 119.0 and leaves 0.9.
    RunSeconds(ads->ADTimer - 1.0f);
    EXPECT_FALSE(ads->OnInterstitialTrigger(true));
    RunSeconds(2.0f);
    ASSERT_TRUE(ads->OnInterstitialTrigger(true));
    RunFrames(1);
    EXPECT_TRUE(
        screens->GetConstantCanvas()->adTriggerAnimator->GetCurrentAnimatorStateInfo(0).IsName("Break Time"));
    EXPECT_FALSE(ads->OnInterstitialTrigger(true)) << "one break at a time";

    // Five seconds of break notice, then the game pauses under the ad.
    RunSeconds(4.75f);
    // The single frame above plus 4.75 s stays short of five seconds; the next half second carries
    // the total past it.
    EXPECT_FALSE(ads->InterstitialShowing());
    RunSeconds(0.5f);
    EXPECT_TRUE(ads->InterstitialShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::Pause());
    EXPECT_EQ(Stored("ShownIS"), 1);
    ViewerCloses(sim::AdFormat::Interstitial);
    // Waits for both, since the close event and the restored time scale need not fall in the same
    // frame.
    ASSERT_TRUE(RunUntilReal([&] { return closed == 1 && engine::Time::TimeScale() == 1.0f; }));
    EXPECT_FALSE(ads->InterstitialShowing());
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_EQ(Stored("NumShownIS"), 1);
    EXPECT_FALSE(starterPackObject->ActiveSelf());

    // "I_IS_INTERVAL" (90 s) from each close to the next break.
    ASSERT_TRUE(ReadyAgain(sim::AdFormat::Interstitial));
    // An ad is loaded by now, so a refusal here points to the timer and not to an empty slot.
    RunSeconds(ads->ADTimer - 1.0f);
    EXPECT_FALSE(ads->OnInterstitialTrigger(true));
    RunSeconds(2.0f);
    ASSERT_TRUE(ads->OnInterstitialTrigger(true));
    RunSeconds(5.25f);
    ViewerCloses(sim::AdFormat::Interstitial);
    ASSERT_TRUE(RunUntilReal([&] { return closed == 2; }));
    EXPECT_EQ(Stored("NumShownIS"), 2);
    EXPECT_TRUE(starterPackObject->ActiveSelf()) << "the second interstitial offers the starter pack";
    EXPECT_NEAR(ads->ADTimer, 90.0f, 0.5f);
}

TEST_F(AdsTest, TheVehicleStopsWhenAFullScreenAdStartsAndWhenAnInterstitialCloses) {
    PlayLevel(2);
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    game::PlayerVehicleMovementController* vehicle = player->GetPlayerVehicleMovementController();
    ASSERT_NE(vehicle, nullptr);
    // Asserts a positive target speed, so that a zero read later is known to come from the ad and
    // not from a vehicle that never moved. A failed ASSERT leaves only this lambda, not the test.
    auto drive = [&] {
        vehicle->ChangeHeading(vehicle->GetTransform().Forward(), 1.0f);
        ASSERT_GT(vehicle->MovementSpeedTarget, 0.0f);
    };

    ads->ADTimer = 0.0f;
    drive();
    ASSERT_TRUE(ads->OnInterstitialTrigger(true));
    RunSeconds(4.75f);
    EXPECT_GT(vehicle->MovementSpeedTarget, 0.0f) << "the break notice leaves the player driving";
    RunSeconds(0.5f);
    ASSERT_TRUE(ads->InterstitialShowing());
    EXPECT_EQ(vehicle->MovementSpeedTarget, 0.0f);
    drive(); // a finger still down when the ad took the screen
    ViewerCloses(sim::AdFormat::Interstitial);
    ASSERT_TRUE(RunUntilReal([&] { return !ads->InterstitialShowing(); }));
    // The drive call during the ad raised the target again, so zero here proves a second stop made
    // at the close.
    EXPECT_EQ(vehicle->MovementSpeedTarget, 0.0f);

    drive();
    ASSERT_TRUE(ReadyAgain(sim::AdFormat::Rewarded));
    ASSERT_TRUE(ads->TryPlayRewardedVideo("shop"));
    // A rewarded video has no break notice: the target is zero right after the call, with no frame
    // run in between.
    EXPECT_EQ(vehicle->MovementSpeedTarget, 0.0f);
}

TEST_F(AdsTest, BreakingAHitCubeIsASoftInterstitialTrigger) {
    PlayLevel(2);
    auto* structure = engine->FindObjectOfType<game::DestructableStructureController>(true);
    ASSERT_NE(structure, nullptr);
    structure->SetEnabledStatus(true, true, 0.0f);
    // A copy, so that changes to the structure's own list after the first hit cannot shift the
    // second index.
    std::vector<engine::Ref<game::StructureColliderCube>> cubes = structure->allColliderCubes;
    ASSERT_GE(cubes.size(), 2u);
    ads->ADTimer = 0.0f;
    cubes[0]->HitThis(false);
    EXPECT_EQ(ads->ADTimer, 90.0f) << "the break countdown started";
    // Zeroed again so that a second accepted trigger would show as 90. No frame runs between the
    // two hits, which puts them well inside the half second.
    ads->ADTimer = 0.0f;
    cubes[1]->HitThis(false);
    EXPECT_EQ(ads->ADTimer, 0.0f) << "a second hit within half a second is throttled";
    RunSeconds(5.25f);
    EXPECT_TRUE(ads->InterstitialShowing());
}

TEST_F(AdsTest, TheGateWeighsLevelThrottleBlockersAndNoAds) {
    PlayLevel(2);
    ads->ADTimer = 0.0f;
    // Only the addresses of these two locals matter: they stand for two different owners of a
    // blocker.
    int owner = 0;
    int other = 0;

    // Two soft checks 0.3 s apart: the second is refused although the first failed at a later test.
    ads->AddISBlocker(&owner);
    ads->AddISBlocker(&owner);
    EXPECT_FALSE(ads->OnInterstitialTrigger(false));
    ads->RemoveISBlocker(&owner);
    ads->RemoveISBlocker(&other);
    RunFrames(1, 0.3f);
    // The timer is zero and the blocker is gone, so this refusal is the throttle's: 0.3 s lies
    // within its half second.
    EXPECT_FALSE(ads->OnInterstitialTrigger(false));
    // "I_FIRST_IS" 1: level 0 never shows one; the next level played is 2.
    GameManager::SetLevelOnCurrent(0);
    EXPECT_FALSE(ads->OnInterstitialTrigger(true));
    GameManager::SetLevelOnCurrent(2);
    EXPECT_TRUE(ads->OnInterstitialTrigger(true)) << "a hard check passes the throttle; one blocker added "
                                                     "twice and removed once leaves none";

    // No-ads granted mid-countdown: it still ends normally, later gates refuse.
    auto* noAds = engine::Assets::Load<game::ScriptableIAP>("data/IAP_NoAds");
    ASSERT_NE(noAds, nullptr);
    noAds->UnlockThis();
    EXPECT_TRUE(ads->AreNoAdsUnlocked());
    EXPECT_EQ(Stored("NoAds"), 1);
    RunSeconds(5.25f);
    EXPECT_TRUE(ads->InterstitialShowing());
    ViewerCloses(sim::AdFormat::Interstitial);
    ASSERT_TRUE(RunUntilReal([&] { return !ads->InterstitialShowing(); }));
    // With the timer at zero and an ad loaded, the refusals below are left to the no-ads unlock.
    // The direct ShowInterstitial call must refuse as well as the gate.
    ads->ADTimer = 0.0f;
    ASSERT_TRUE(ReadyAgain(sim::AdFormat::Interstitial));
    EXPECT_FALSE(ads->OnInterstitialTrigger(true));
    EXPECT_FALSE(ads->ShowInterstitial("General"));
}

TEST_F(AdsTest, ADebugSwitchRefusesInterstitialsAndGrantsVideosWithoutOne) {
    PlayLevel(2);
    ads->ADTimer = 0.0f;
    ADManager::SetDebugNoADS(true);
    EXPECT_FALSE(ads->OnInterstitialTrigger(true));
    // Keeps every reported value, so one comparison checks both that the reward was granted and
    // that it was reported once.
    std::vector<bool> completions;
    ads->RewardedVideoCompleted.Add([&](bool rewarded) { completions.push_back(rewarded); });
    EXPECT_TRUE(ads->TryPlayRewardedVideo("debug"));
    RunFrames(2);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(rewardedShown, 0);
    EXPECT_EQ(Stored("NumRV"), 1);
}

/// Whether a banner shows for a value of "I_BANNER_PRESENCE".
void ExpectBanner(game::ADManager* ads, bool shown) {
    // A unit without a banner counts as not visible, the same as one whose banner is hidden.
    const bool visible = [&] {
        std::optional<sim::BannerState> banner = sim::MediationSdk::Instance().Banner(kBannerUnit);
        return banner && banner->Visible;
    }();
    EXPECT_EQ(visible, shown);
    if (shown) {
        EXPECT_GT(ads->ReturnBannerHeight(), 0.0f);
    } else {
        EXPECT_EQ(ads->ReturnBannerHeight(), -1.0f);
    }
}

TEST_F(AdsTest, TheBannerShowsWhenRemotelyPresentAndGoesForGoodWithNoAds) {
    PlayLevel(2, {{"I_BANNER_PRESENCE", 1}});
    ASSERT_TRUE(RunUntilReal([&] { return ads->ReturnBannerHeight() > 0.0f; }));
    ExpectBanner(ads, true);
    // The starter pack, and not just the no-ads product, has to take the banner down. The check
    // below accepts a banner that is removed or merely hidden.
    engine::Assets::Load<game::ScriptableIAP>("data/IAP_StarterPack")->UnlockThis();
    EXPECT_FALSE(sdk().Banner(kBannerUnit).has_value() && sdk().Banner(kBannerUnit)->Visible);
}

TEST_F(AdsTest, NoBannerWhenRemotelyAbsent) {
    PlayLevel(2, {{"I_BANNER_PRESENCE", 0}});
    int frames = 0;
    // The condition turns true on its 201st call, which gives a late banner time to appear. The
    // result is ignored because only the passing of time matters.
    RunUntilReal([&] { return ++frames > 200; });
    ExpectBanner(ads, false);
}

} // namespace
