/*
 * Runs the mediation kit against the simulated SDK and checks start-up, consent, loading, showing
 * and closing for interstitial, rewarded and banner ads. A test usually calls StartAds, waits with
 * RunUntilReal for an asynchronous result, then compares the SDK's state, the tracked analytics
 * events and the stored kill record. Some tests go below the ads facade and use a provider or the
 * initializer directly, to see single loads or a failed start. Unit ids such as is-a and rv-c come
 * from the catalogue that the base fixture sets up.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "kit/ads/max/AnalyticsHelper.h"
#include "kit/ads/max/MaxServiceProvider.h"
#include "kit/ads/max/TarvikSdkAnalytics.h"
#include "kit/configuration/Config.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/Config.h"
#include "kit/quill/Identifiers.h"
#include "kit/quill/PrivacyService.h"
#include "kit/sim/MediationSdk.h"
#include "tests/kit/ads/max/MediationTestSupport.h"

namespace {

using namespace Tarvik::Sdk::MediationMax;
using mediation_test::Script;
using Tarvik::Sdk::Ads::IAdInfo;
using Tarvik::Sdk::Ads::IAdReward;
using Tarvik::Sdk::Configuration::RectInt;
using Tarvik::Sdk::Privacy::ConsentKind;
using Tarvik::Sdk::Privacy::ConsentStatus;
using TarvikGames::AnalyticsEvent;

/// An interstitial monitor whose verdicts the test sets; the last one made is reachable.
class VetoMonitor : public IInterstitialAdMonitor {
public:
    // The factory creates the monitor, so this pointer is the test's way to reach it. It owns
    // nothing and moves on to the newest instance.
    VetoMonitor() { last = this; }
    engine::Task<bool> ValidateAdLoadAsync(const std::string& unit) override {
        // Refuses a single unit. The default is the first unit of the interstitial waterfall, so a
        // load has to go on to the second.
        co_return unit != refusedLoad;
    }
    bool ValidateAdCanShow(const std::string&) override { return allowShow; }
    void AdLoadConsumed(const std::string& unit) override { consumed.push_back(unit); }

    static inline VetoMonitor* last = nullptr;
    std::string refusedLoad = "is-a";
    bool allowShow = true;
    std::vector<std::string> consumed;
};

/// The mediation kit with the veto monitor in every interstitial bundle.
class MediationTest : public mediation_test::MediationTest {
protected:
    // The base constructor has already registered the provider. The monitor is added before
    // StartAds, so its factory is known when the kit starts.
    MediationTest() {
        MaxServiceProvider::RegisterMonitor("Tests.VetoMonitor",
                                            MaxServiceProvider::MonitorOf<VetoMonitor>());
    }
};

TEST_F(MediationTest, TheSdkStartsOnceWithEveryAdUnitTheUserIdAndNoConsentUntilGranted) {
    StartAds();
    EXPECT_EQ(sdk().InitializeCalls(), 1);
    // Units are listed by format: interstitial, rewarded, banner. Unit is-a appears twice because
    // both the interstitial and the banner waterfall use it, and duplicates are kept.
    EXPECT_EQ(sdk().InitializedAdUnits(), (std::vector<std::string>{"is-a", "is-b", "rv-c", "is-a"}));
    EXPECT_EQ(sdk().ExtraParameter("disable_b2b_ad_unit_ids"), "is-a,is-b,rv-c,is-a");
    EXPECT_EQ(sdk().UserId(), TarvikGames::Identifiers::TarvikGamesId());
    // Nobody was asked (no consent provider): not determined counts as not given.
    EXPECT_FALSE(sdk().HasUserConsent());
    auto& privacy = Tarvik::Sdk::Privacy::PrivacyService::Instance();
    struct Case {
        ConsentKind kind;
        ConsentStatus status;
        bool consent;
    };
    // The rows run in order on the same SDK, and each builds on the one before. Denied tracking
    // leaves consent at true because only the ads tailoring kind counts here. The second Granted
    // row sets consent back to true, so that the fall to false on NotDetermined can be seen.
    for (const Case& c : {Case{ConsentKind::AdsTailoring, ConsentStatus::Granted, true},
                          Case{ConsentKind::Tracking, ConsentStatus::Denied, true},
                          Case{ConsentKind::AdsTailoring, ConsentStatus::Restricted, false},
                          Case{ConsentKind::AdsTailoring, ConsentStatus::Granted, true},
                          Case{ConsentKind::AdsTailoring, ConsentStatus::NotDetermined, false}}) {
        // Raises the change event directly, so no consent provider is needed.
        privacy.ConsentStatusChanged().Invoke(c.kind, c.status);
        EXPECT_EQ(sdk().HasUserConsent(), c.consent) << static_cast<int>(c.status);
    }
}

TEST_F(MediationTest, ARewardedVideoLoadsShowsPaysAndClosesWithItsAnalytics) {
    StartAds();
    // No load is requested by the test: after the start the kit fills the rewarded slot by itself.
    ASSERT_TRUE(RunUntilReal([&] { return ads->Rewarded().IsAdAvailable(); }));
    EXPECT_EQ(sdk().AdExtraParameter(sim::AdFormat::Rewarded, "rv-c", "disable_auto_retries"), "true");
    EXPECT_EQ(Tracked("load_started", "rv"), 1);
    EXPECT_EQ(Tracked("load_succeeded", "rv"), 1);

    std::vector<std::string> seen;
    auto& events = ads->Rewarded().Events();
    events.AdShown().Add(
        [&](const IAdInfo& info) { seen.push_back("shown " + info.PlacementName().value_or("-")); });
    events.AdRewardEarned().Add([&](const IAdInfo& info, const IAdReward& reward) {
        seen.push_back("reward " + reward.Name() + " " + std::to_string(reward.Amount()) + " " +
                       reward.AdPlacementName() + " " + info.AdUnitId());
    });
    events.AdHidden().Add([&](const IAdInfo& info) { seen.push_back("hidden " + info.AdUnitId()); });
    ads->Rewarded().ShowAd("shop");
    EXPECT_NE(sdk().LastShowCustomData("rv-c").find(R"("placement":"shop")"), std::string::npos);
    // The record is already stored when ShowAd returns, before the shown event is heard, and it is
    // gone again once the ad is hidden.
    const std::string record = engine::Prefs::GetString(TarvikGames::AnalyticsHelper::kAppKilledKey);
    EXPECT_NE(record.find(R"("AdType":2,"PlacementId":"rv-c")"), std::string::npos) << record;

    // The ad must be on screen before it is clicked and closed. The click has to come before the
    // close, because the duration event reports was_clicked.
    ASSERT_TRUE(RunUntilReal([&] { return !seen.empty(); }));
    sdk().ClickAd(sim::AdFormat::Rewarded, "rv-c");
    sdk().CloseAd(sim::AdFormat::Rewarded, "rv-c");
    // Three entries are expected: shown, reward and hidden. The reward of 5 gems comes from the
    // SDK record in the catalogue, and the placement "shop" from the ShowAd call.
    ASSERT_TRUE(RunUntilReal([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"shown shop", "reward gems 5 shop rv-c", "hidden rv-c"}));
    EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
    const AnalyticsEvent* duration = Last("ad_duration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->Parameters["ad_type"], "rv");
    EXPECT_EQ(duration->Parameters["was_clicked"], true);
    EXPECT_EQ(duration->Parameters["network_name"], "SimNetwork");
    const AnalyticsEvent* revenue = Last("ad_revenue_paid");
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->Parameters["ad_platform"], "AppLovin");
    EXPECT_EQ(revenue->Parameters["ad_unit_id"], "rv-c");
    EXPECT_EQ(revenue->Parameters["revenue"], 0.001);
    ASSERT_TRUE(RunUntilReal([&] { return ads->Rewarded().IsAdAvailable(); })); // loaded again
}

TEST_F(MediationTest, MonitorsRefuseALoadedAdAndAShowWithoutReachingTheSdk) {
    StartAds();
    ASSERT_TRUE(RunUntilReal([&] { return ads->Interstitial().IsAdAvailable(); }));
    ASSERT_NE(VetoMonitor::last, nullptr);
    // is-a loaded but was refused, so the waterfall went on to is-b.
    EXPECT_EQ(VetoMonitor::last->consumed, (std::vector<std::string>{"is-a"}));
    // Both units filled, so both count as successful loads. The monitor's refusal of is-a comes
    // after the SDK's answer and does not turn it into a failed load.
    EXPECT_EQ(Tracked("load_succeeded", "is"), 2);

    // Changed only once an ad is ready, so the veto meets the show and not the load.
    VetoMonitor::last->allowShow = false;
    int failed = 0;
    ads->Interstitial().Events().AdShowFailed().Add([&](const IAdInfo& info) {
        EXPECT_EQ(info.AdUnitId(), "is-b");
        EXPECT_EQ(info.PlacementName(), "break");
        ++failed;
    });
    ads->Interstitial().ShowAd("break");
    ASSERT_TRUE(RunUntilReal([&] { return failed == 1; }));
    // After the veto the SDK holds no show data for the unit, and no kill record is left behind.
    EXPECT_EQ(sdk().LastShowCustomData("is-b"), "");
    EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
}

TEST_F(MediationTest, AShowThatThrowsOrFailsEndsAsAFailedShowWithoutAKillRecord) {
    StartAds();
    ASSERT_TRUE(RunUntilReal([&] { return ads->Rewarded().IsAdAvailable(); }));
    int failed = 0;
    ads->Rewarded().Events().AdShowFailed().Add([&](const IAdInfo&) { ++failed; });
    // Set after the ad has loaded, so that only the show is affected. The exception must end as a
    // failed show event and a log line, not reach the caller of ShowAd.
    sdk().SetScript("rv-c", Script(&sim::UnitScript::ThrowOnShow, true));
    ads->Rewarded().ShowAd("a");
    ASSERT_TRUE(RunUntilReal([&] { return failed == 1; }));
    EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
    EXPECT_EQ(log.CountContaining("Exception while showing an ad of rv-c"), 1);

    // This script is built from defaults, so ThrowOnShow is off again and the second failure is
    // one that the SDK reports. The kit loads a new ad by itself after the failed show.
    sdk().SetScript("rv-c", Script(&sim::UnitScript::FailShow, true));
    ASSERT_TRUE(RunUntilReal([&] { return ads->Rewarded().IsAdAvailable(); }));
    ads->Rewarded().ShowAd("b");
    ASSERT_TRUE(RunUntilReal([&] { return failed == 2; }));
    EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
}

TEST_F(MediationTest, LoadsWaitForTheirOwnAdUnitAndAThrowingLoadFails) {
    StartAds();
    // A provider of the test's own lets it start single loads without going through a waterfall.
    MaxServiceProvider module;
    auto provider = module.GetService(Tarvik::Sdk::ServiceKind<Tarvik::Sdk::Ads::IInterstitialAdProvider>{});
    engine::Task<> started = provider->InitializeAsync();
    // Initialization has to finish before the first load is requested.
    ASSERT_TRUE(RunUntilReal([&] { return started.IsCompleted(); }));

    // Both loads are under way together: "slow" gets no answer while "fast" fills. If reports were
    // not matched by unit, the fill of "fast" would also complete "slow".
    sdk().SetScript("slow", Script(&sim::UnitScript::HangLoad, true));
    sdk().SetScript("fast", Script(&sim::UnitScript::Fill, std::optional<bool>(true)));
    engine::Task<bool> slow = provider->LoadAdAsync("slow");
    engine::Task<bool> fast = provider->LoadAdAsync("fast");
    ASSERT_TRUE(RunUntilReal([&] { return fast.IsCompleted(); }));
    EXPECT_FALSE(slow.IsCompleted()); // the other unit's report is not this load's answer
    EXPECT_TRUE(provider->CanShowAd("fast"));
    EXPECT_FALSE(provider->CanShowAd("slow"));

    sdk().SetScript("broken", Script(&sim::UnitScript::ThrowOnLoad, true));
    int failedEvents = 0;
    provider->AdLoadFailed().Add(
        [&](const IAdInfo& info) { failedEvents += info.AdUnitId() == "broken" ? 1 : 0; });
    engine::Task<bool> broken = provider->LoadAdAsync("broken");
    // The exception thrown by the SDK's load call still has to complete the task; otherwise
    // whoever awaits it would wait forever.
    ASSERT_TRUE(RunUntilReal([&] { return broken.IsCompleted(); }));
    EXPECT_EQ(failedEvents, 1);
    EXPECT_EQ(log.CountContaining("Exception while loading an interstitial ad."), 1);
}

TEST_F(MediationTest, BannerLoadsShowsMovesHidesAndCanBeLoadedAgainAfterAFailure) {
    StartAds();
    // The interstitial waterfall also uses is-a, so the wait below counts only failures with ad
    // type "bn".
    sdk().SetScript("is-a", Script(&sim::UnitScript::Fill, std::optional<bool>(false)));
    ads->Banner().LoadAd("default");
    ASSERT_TRUE(RunUntilReal([&] { return Tracked("load_failed", "bn") == 1; }));
    // Gives the failed load a moment to finish before the same unit is requested again.
    RunFrames(2);
    sdk().SetScript("is-a", Script(&sim::UnitScript::Fill, std::optional<bool>(true)));
    int loaded = 0;
    ads->Banner().Events().AdLoaded().Add([&](const IAdInfo&) { ++loaded; });
    ads->Banner().LoadAd("default");
    ASSERT_TRUE(RunUntilReal([&] { return loaded == 1; }));
    EXPECT_EQ(log.CountContaining("Exception while loading a banner ad."), 0);

    // This is a copy of the banner's state at this moment. The checks after ShowAd ask the SDK
    // again to see changes.
    std::optional<sim::BannerState> banner = sdk().Banner("is-a");
    ASSERT_TRUE(banner);
    // Position and colour come from DefaultBannerStyle in the catalogue: Position 1 gives
    // BottomCenter, and #FF0000FF gives a red component of 1.0.
    EXPECT_EQ(banner->Position, sim::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->BackgroundColor.r, 1.0f);
    EXPECT_EQ(banner->ExtraParameters["adaptive_banner"], "true");
    EXPECT_EQ(banner->ExtraParameters["disable_auto_retries"], "true");
    EXPECT_EQ(banner->Placement, "default");
    EXPECT_NE(banner->CustomData.find(R"("placement":"default")"), std::string::npos);
    EXPECT_FALSE(banner->Visible);
    // A loaded banner starts hidden, and while it is hidden its rectangle is empty.
    EXPECT_EQ(ads->Banner().GetAdRect(), RectInt{});

    ads->Banner().ShowAd();
    EXPECT_TRUE(sdk().Banner("is-a")->Visible);
    // The rectangle is in pixels and measured from the bottom of the 640 by 1920 screen. At the
    // bottom y is 0; at the top it is 1920 - 100 = 1820.
    EXPECT_EQ(ads->Banner().GetAdRect(), (RectInt{0, 0, 640, 100}));
    ads->Banner().AdStyle().SetPosition(Tarvik::Sdk::Ads::BannerPosition::Top);
    EXPECT_EQ(sdk().Banner("is-a")->Position, sim::BannerPosition::TopCenter);
    EXPECT_EQ(ads->Banner().GetAdRect(), (RectInt{0, 1820, 640, 100}));

    // A changed variantry id must reach the custom data of the live banner without a new load. The
    // value is itself JSON kept as a string, so its quotes arrive escaped.
    TarvikGames::Mirrox::Config::VARIANTRY_ID().SetValue(R"(["v9"])");
    EXPECT_NE(sdk().Banner("is-a")->CustomData.find(R"("variantryid":"[\"v9\"]")"), std::string::npos)
        << sdk().Banner("is-a")->CustomData;

    ads->Banner().HideAd();
    EXPECT_FALSE(sdk().Banner("is-a")->Visible);
    EXPECT_EQ(ads->Banner().GetAdRect(), RectInt{});
    // Hiding keeps the banner in the SDK, while destroying removes it, so the lookup then finds
    // nothing.
    ads->Banner().DestroyAd();
    EXPECT_FALSE(sdk().Banner("is-a"));
}

TEST_F(MediationTest, BannerCallsForAUnitWithoutABannerAreLoggedAndIgnored) {
    StartAds();
    MaxServiceProvider module;
    auto banner = module.GetService(Tarvik::Sdk::ServiceKind<Tarvik::Sdk::Ads::IBannerAdProvider>{});
    // No load was made for this unit. Show, hide and style each log one line, which gives the
    // three counted below.
    banner->ShowAd("none");
    banner->HideAd("none");
    banner->SetAdStyle("none", Tarvik::Sdk::Ads::BannerStyle());
    EXPECT_EQ(log.CountContaining("of the banner none is ignored: it has no banner"), 3);
    EXPECT_FALSE(sdk().Banner("none"));
    // Callers have to expect null for a unit without a banner.
    EXPECT_EQ(banner->GetAdStyle("none"), nullptr);
}

/// An analytics bridge that cannot start.
class BrokenBridge : public TarvikSdkAnalytics {
public:
    engine::Task<> Initialize() override {
        ++calls;
        throw std::runtime_error("no bridge");
        // Never reached, but it makes the function a coroutine, so the exception is stored in the
        // returned task instead of leaving the call itself.
        co_return;
    }
    int calls = 0;
};

TEST_F(MediationTest, AFailedStartIsReportedAsFailedToEveryLaterCaller) {
    StartAds();
    auto bridge = std::make_shared<BrokenBridge>();
    MaxInitializer initializer(bridge, Tarvik::Sdk::Configuration::Config::Service(),
                               Tarvik::Sdk::Privacy::PrivacyService::Instance());
    // The second round shows that the failure is remembered: the caller gets the same kind of
    // error while the bridge is not called again.
    for (int call = 0; call < 2; ++call) {
        engine::Task<> start = initializer.Initialize();
        ASSERT_TRUE(start.IsCompleted());
        bool failed = false;
        // The test body cannot use co_await, so a small coroutine does it. The task is already
        // complete, so the coroutine runs to its end at once and the flag is set before it is
        // checked. It captures nothing and takes its data as parameters, which keeps it
        // independent of the temporary lambda.
        [](engine::Task<> task, bool& failed) -> engine::Task<> {
            try {
                co_await task;
            } catch (const std::runtime_error&) {
                failed = true;
            }
        }(start, failed);
        EXPECT_TRUE(failed) << call;
    }
    EXPECT_EQ(bridge->calls, 1);
}

} // namespace
