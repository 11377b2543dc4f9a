/*
 * Runs the adverts kit end to end over fake ad providers, a scripted configuration server and
 * simulated frames. The fixture registers a fake back end, starts the kit over its own catalogue
 * and writes each ad event as a line of text into one list, so that a test can compare both
 * content and order. What the server answers and which units fill must be set before the start,
 * because full-screen ads begin loading during it. Time in the waterfalls and back-offs passes
 * through the frame lengths given to RunFrames, while waits that depend on the server's answer run
 * in real time.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "kit/quill/AdLoadBackOff.h"
#include "kit/quill/Adverts.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/Identifiers.h"
#include "kit/quill/ServiceLocator.h"
#include "tests/kit/quill/FakeAdProviders.h"
#include "tests/kit/quill/QuillTestSupport.h"

namespace quill_test {
namespace {

using namespace TarvikGames;
using Tarvik::Sdk::Ads::BannerPosition;
using Tarvik::Sdk::Ads::IAdInfo;
using Tarvik::Sdk::Ads::IAdReward;
using Tarvik::Sdk::Configuration::RectInt;

class Reward : public IAdReward {
public:
    // The interface hands out references, so the texts are members that live as long as the
    // reward.
    const std::string& Name() const override { return name_; }
    int Amount() const override { return 25; }
    const std::string& AdPlacementName() const override { return placement_; }

private:
    std::string name_ = "gems";
    std::string placement_ = "shop";
};

// The kit over a catalogue of the test's own, with the fake back end registered.
class AdvertsTest : public QuillTest {
protected:
    AdvertsTest() {
        // The factory returns the very object the test holds, so a flag changed on the fake in
        // mid-test takes effect in the kit at once.
        ServiceLocator::Register("Tests.FakeAds", [this] { return fake; });
        AnalyticsEventTracker::EventTracked().Add(
            [this](const AnalyticsEvent& event) { tracked.push_back(event); });
    }
    // Registrations are static and the factory captures this fixture, so they must be gone before
    // the next test builds its own.
    ~AdvertsTest() override { ServiceLocator::ResetRegistrations(); }

    /// Starts the kit over the catalogue and waits for its start; forceDummy sets both flags of the
    /// selection record.
    void StartAds(bool forceDummy = false) {
        StartAdsWithoutWaiting(forceDummy);
        ASSERT_TRUE(RunUntilReal([] { return TarvikQuill::Bridge().IsInitialized(); }));
    }
    void StartAdsWithoutWaiting(bool forceDummy = false) {
        const std::string force = forceDummy ? "true" : "false";
        // Interstitials make two passes over two units and repeat that once after 5 s, which gives
        // 2 x 2 x 2 = 8 loads before the back-off. Rewarded makes one pass with no repeat, 2
        // loads. The banner waterfall names no counts, so the kit's defaults apply. The binding at
        // the end lets a server answer switch BannersEnabled through the variable BANNERS.
        UseOwnCatalog(R"({"sdk-ads-ad-provider-selection": {"ForceDummyAdsInEditor": )" + force +
                      R"(, "ForceDummyAdsOnDevice": )" + force + R"(},
  "sdk-ad-policies": {"InterstitialsEnabled": true, "RewardedEnabled": true, "BannersEnabled": true},
  "sdk-ads-interstitial-waterfall": {"MaxWaterfallAttempts": 2, "ExtraLoadAttempts": 1, "ExtraLoadDelay": 5,
    "Ads": [{"AdUnitId": "is-high", "IsHighValue": true}, {"AdUnitId": "is-main"}]},
  "sdk-ads-rewarded-waterfall": {"MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0,
    "Ads": [{"AdUnitId": "rv-high", "IsHighValue": true}, {"AdUnitId": "rv-main"}]},
  "sdk-ads-banner-waterfall": {"Ads": [{"AdUnitId": "bn-main"}],
    "DefaultBannerStyle": {"Position": 1, "BackgroundColor": "#FF0000FF"}},
  "sdk-variantry-bindings": {"Bindings": [
    {"VariantryVariableName": "BANNERS", "ConfigId": "sdk-ad-policies", "ConfigPropertyPath": "BannersEnabled"}]}
})");
        TarvikQuill::Start();
        ads = TarvikQuill::Ads();
        // The handlers can be added only once Start has made the adverts object, so whatever is
        // raised inside the Start call itself is not in the list.
        ads->Rewarded().Events().AdAvailabilityChanged().Add([this](const IAdInfo& info, bool available) {
            seen.push_back("rv available " + info.AdUnitId() + " " + (available ? "yes" : "no"));
        });
        ads->Rewarded().Events().AdShown().Add([this](const IAdInfo& info) { Seen("rv shown", info); });
        ads->Rewarded().Events().AdShowFailed().Add(
            [this](const IAdInfo& info) { Seen("rv show failed", info); });
        ads->Rewarded().Events().AdHidden().Add([this](const IAdInfo& info) { Seen("rv hidden", info); });
        ads->Rewarded().Events().AdRewardEarned().Add([this](const IAdInfo& info, const IAdReward& reward) {
            Seen("rv reward " + reward.Name() + " " + std::to_string(reward.Amount()), info);
        });
        ads->Interstitial().Events().AdShowFailed().Add(
            [this](const IAdInfo& info) { Seen("is show failed", info); });
        ads->Banner().Events().AdLoaded().Add([this](const IAdInfo& info) { Seen("bn loaded", info); });
    }
    void Seen(const std::string& what, const IAdInfo& info) {
        // A line reads like "rv shown rv-high@shop"; a dash after the @ means that the ad info has
        // no placement at all, unlike an empty one.
        seen.push_back(what + " " + info.AdUnitId() + "@" + info.PlacementName().value_or("-"));
    }
    // Finds the first event of that name, or null. The pointer goes into the vector, so it must
    // not be used after another event has been tracked.
    const AnalyticsEvent* Tracked(const std::string& name) const {
        for (const AnalyticsEvent& event : tracked) {
            if (event.EventName == name) {
                return &event;
            }
        }
        return nullptr;
    }

    std::shared_ptr<FakeAds> fake = std::make_shared<FakeAds>();
    Tarvik::Sdk::Ads::IAdverts* ads = nullptr;
    std::vector<std::string> seen;
    std::vector<AnalyticsEvent> tracked;
};

TEST_F(AdvertsTest, ServiceProvidersAreMadeOnceAndTheBestServesEachFormat) {
    int made = 0;
    auto other = std::make_shared<FakeAds>();
    // The fixture registered its fake first, so this back end comes second at equal priority and
    // loses.
    ServiceLocator::Register(Adverts::kDummyProviderName, [&] {
        ++made;
        return other;
    });
    // A factory that throws must cost only its own back end: the start goes on and the failure is
    // logged once.
    ServiceLocator::Register("Tests.Broken", []() -> std::shared_ptr<Tarvik::Sdk::IServiceProviderBase> {
        throw std::runtime_error("no");
    });
    server.Answer(200, ConfigAnswer("h1", "{}"));
    StartAds(false);
    EXPECT_EQ(made, 1); // made although it loses
    EXPECT_EQ(other->services, 0);
    // One request for each of the three formats.
    EXPECT_EQ(fake->services, 3);
    EXPECT_EQ(fake->rewarded->initializations, 1);
    EXPECT_EQ(fake->interstitial->initializations, 1);
    EXPECT_EQ(log.CountContaining("The service provider Tests.Broken could not be made"), 1);

    // Equal priorities: the first registered serves; a forced dummy back end beats everything.
    for (bool forceDummy : {false, true}) {
        // The map gives a back end's priority by name. With 0 the dummy ties with the fake and
        // registration order decides; with 1 it wins although it was registered later.
        ServiceLocator locator({{Adverts::kDummyProviderName, forceDummy ? 1 : 0}});
        const auto rewarded = locator.Resolve<Tarvik::Sdk::Ads::IRewardedAdProvider>();
        EXPECT_EQ(rewarded, forceDummy ? other->rewarded : fake->rewarded) << forceDummy;
    }
}

TEST_F(AdvertsTest, ForcedDummyBackEndWins) {
    auto dummy = std::make_shared<FakeAds>();
    ServiceLocator::Register(Adverts::kDummyProviderName, [&] { return dummy; });
    server.Answer(200, ConfigAnswer("h1", "{}"));
    StartAds(true);
    EXPECT_EQ(dummy->services, 3);
    EXPECT_EQ(fake->services, 0);
}

TEST_F(AdvertsTest, WaterfallLoadsInOrderRetriesAfterItsDelayAndAShowDoesNotWaitForTheBackOff) {
    fake->rewarded->fill = {{"rv-main", true}};
    server.Answer(200, ConfigAnswer("h1", "{}"));
    StartAds();
    RunFrames(2);
    // The high-value unit is asked first and refuses, the main one fills, and the pass ends there.
    EXPECT_EQ(fake->rewarded->loads, (std::vector<std::string>{"rv-high", "rv-main"}));
    EXPECT_TRUE(ads->Rewarded().IsAdAvailable());
    EXPECT_FALSE(ads->Rewarded().IsHighValueAdAvailable());
    EXPECT_EQ(seen, (std::vector<std::string>{"rv available rv-main yes"}));

    // Nothing fills: two passes, then one more cycle after 5 s, then quiet for the back-off.
    const std::vector<std::string> cycle = {"is-high", "is-main", "is-high", "is-main"};
    EXPECT_EQ(fake->interstitial->loads, cycle);
    // At 4 s the 5 s delay is still running. The two frames of 1.5 s after it pass 5 s and bring
    // the second cycle of four loads. The 10 s that follow stay inside the 15 s back-off, so the
    // count remains 8.
    RunFrames(1, 4.0f);
    EXPECT_EQ(fake->interstitial->loads.size(), 4u);
    RunFrames(2, 1.5f);
    EXPECT_EQ(fake->interstitial->loads.size(), 8u);
    RunFrames(1, 10.0f);
    EXPECT_EQ(fake->interstitial->loads.size(), 8u);
    EXPECT_FALSE(ads->Interstitial().IsAdAvailable());
    EXPECT_EQ(log.Count("Every interstitial ad unit failed to load; loading again in 15 s"), 1);

    // A show without an ad fails at once and loading begins again.
    fake->interstitial->fill = {{"is-high", true}};
    ads->Interstitial().ShowAd("level_end");
    // Nothing was loaded, so the unit id before the @ is empty, while the placement asked for is
    // still reported.
    EXPECT_EQ(seen.back(), "is show failed @level_end");
    // The ninth load is is-high, which fills now, so is-main is not asked.
    EXPECT_EQ(fake->interstitial->loads.size(), 9u);
    EXPECT_TRUE(ads->Interstitial().IsHighValueAdAvailable());
    // A loaded unit is not enough: the provider is asked as well whether it can show it.
    fake->interstitial->canShow = false;
    EXPECT_FALSE(ads->Interstitial().IsAdAvailable());
}

TEST_F(AdvertsTest, AdsComeBackWithTheNetworkAfterABackOffThatGrowsToItsCap) {
    server.Answer(200, ConfigAnswer("h1", "{}"));
    fake->banner->fill = false;
    StartAds();
    // Unlike the full-screen formats, a banner is loaded only when the game asks for it.
    ads->Banner().LoadAd("default");
    // One waterfall of the rewarded format is one pass over its two units; of the banner, three passes of
    // its unit and two more cycles after 5 s each.
    constexpr float kStep = 0.5f;
    // The first waterfall already ran during the start, so it counts as beginning at 0.
    std::vector<float> rewardedStarts{0.0f};
    int bannerWaterfalls = 0;
    size_t rewardedLoads = fake->rewarded->loads.size(), bannerLoads = fake->banner->loads.size();
    float now = 0.0f;
    while (now < 1000.0f) {
        RunFrames(1, kStep);
        now += kStep;
        // Both units of a rewarded pass are asked within one frame, so any growth in the count
        // marks exactly one new waterfall.
        if (fake->rewarded->loads.size() > rewardedLoads) {
            rewardedStarts.push_back(now);
            rewardedLoads = fake->rewarded->loads.size();
        }
        // Three passes of one unit, in the first cycle and the two repeats, make 3 x 3 = 9 loads.
        if (fake->banner->loads.size() - bannerLoads >= 9) {
            ++bannerWaterfalls;
            bannerLoads = fake->banner->loads.size();
        }
    }
    // The wait doubles from 15 s and stops growing at 240 s. These six gaps add up to 705 s, well
    // inside the 1000 s simulated; the tolerance of 1 s covers the half-second frames.
    const std::vector<float> rewardedGaps = {15, 30, 60, 120, 240, 240};
    ASSERT_GE(rewardedStarts.size(), rewardedGaps.size() + 1);
    for (size_t k = 0; k < rewardedGaps.size(); ++k) {
        EXPECT_NEAR(rewardedStarts[k + 1] - rewardedStarts[k], rewardedGaps[k], 1.0f) << k;
    }
    EXPECT_FALSE(ads->Rewarded().IsAdAvailable());
    EXPECT_GE(bannerWaterfalls, 5) << "the banner is asked again too";
    EXPECT_TRUE(fake->banner->banners.empty());

    // The network is back: both formats have an ad within the longest back-off, without a show.
    fake->rewarded->fill = {{"rv-main", true}};
    fake->banner->fill = true;
    // The limit is the longest back-off counted in frames, plus 20 spare: with the 240 s seen
    // above and 0.5 s a frame, 480 + 20 = 500.
    ASSERT_TRUE(RunUntil([&] { return ads->Rewarded().IsAdAvailable() && !fake->banner->banners.empty(); },
                         static_cast<int>(AdLoadBackOff::kMaxSeconds / kStep) + 20, kStep));
    // A load that succeeds starts the back-off over.
    const size_t before = fake->rewarded->loads.size();
    fake->rewarded->fill.clear();
    ads->Rewarded().ShowAd("shop");
    // The fake does not close an ad by itself, so the test raises the event that makes the kit
    // load again.
    fake->rewarded->AdHidden().Invoke(FakeAdInfo("rv-main", "shop"));
    RunFrames(1);
    EXPECT_EQ(fake->rewarded->loads.size(), before + 2);
    // 15 s at 0.5 s a frame is 30 frames, plus one. The second pair of loads comes this early only
    // if the back-off restarted; at its cap it would take 240 s.
    RunFrames(static_cast<int>(AdLoadBackOff::kFirstSeconds / kStep) + 1, kStep);
    EXPECT_EQ(fake->rewarded->loads.size(), before + 4);
}

TEST_F(AdvertsTest, TheAdProvidersStartOnceTheDeviceIsOnline) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    server.Answer(200, ConfigAnswer("h1", "{}"));
    // StartAds would wait for an initialisation that cannot finish while the device is offline.
    StartAdsWithoutWaiting();
    // Ten simulated seconds, in which no provider may be initialised or asked for an ad.
    RunFrames(20, 0.5f);
    EXPECT_FALSE(TarvikQuill::Bridge().IsInitialized());
    EXPECT_EQ(fake->rewarded->initializations, 0);
    EXPECT_EQ(fake->interstitial->initializations, 0);
    EXPECT_TRUE(fake->rewarded->loads.empty());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(RunUntilReal([] { return TarvikQuill::Bridge().IsInitialized(); }));
    EXPECT_EQ(fake->rewarded->initializations, 1);
    EXPECT_FALSE(fake->rewarded->loads.empty());
}

TEST_F(AdvertsTest, CallbacksFromOtherThreadsReachTheGameOnTheMainThreadWithRewardAndRevenue) {
    fake->rewarded->fill = {{"rv-high", true}};
    server.Answer(200, ConfigAnswer("h1", "{}"));
    StartAds();
    // Drops the line about the ad that became available during the start.
    seen.clear();
    ads->Rewarded().ShowAd("shop");
    EXPECT_EQ(fake->rewarded->shows, (std::vector<std::string>{"rv-high@shop"}));
    EXPECT_FALSE(ads->Rewarded().IsAdAvailable());

    FakeFullScreenProvider& provider = *fake->rewarded;
    // Raises the provider's events from a second thread. The info and the reward are gone once it
    // ends, yet the main thread reads both a frame later, so the kit has to keep copies of its
    // own.
    std::thread sdk([&provider] {
        const FakeAdInfo info("rv-high", "shop");
        provider.AdShown().Invoke(info);
        provider.AdRewardEarned().Invoke(info, Reward());
        AdRevenueData revenue;
        revenue.AdPlatform = "Sim";
        revenue.Revenue = 0.0021;
        revenue.AdUnitId = "rv-high";
        revenue.Precision = "exact";
        provider.AdRevenuePaid().Invoke(revenue);
        provider.AdHidden().Invoke(info);
    });
    sdk.join();
    // After the join only the line from ShowAd is there: the thread's events wait for the next
    // frame, then arrive in the order they were raised.
    EXPECT_EQ(seen, (std::vector<std::string>{"rv available rv-high no"}));
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv available rv-high no", "rv shown rv-high@shop",
                                              "rv reward gems 25 rv-high@shop", "rv hidden rv-high@shop",
                                              "rv available rv-high yes"}));
    EXPECT_EQ(fake->rewarded->loads.size(), 2u); // loaded again after the close

    const AnalyticsEvent* revenue = Tracked("ad_revenue_paid");
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->Parameters["ad_format"], "rewarded");
    EXPECT_EQ(revenue->Parameters["revenue"], 0.0021);
    EXPECT_EQ(revenue->Parameters["ad_unit_id"], "rv-high");
    EXPECT_EQ(revenue->Parameters["precision"], "exact");
    // The revenue data above sets no placement, which is reported as empty text.
    EXPECT_EQ(revenue->Parameters["ad_placament_name"], "");
    const AnalyticsEvent* reward = Tracked("ad_reward_earned");
    ASSERT_NE(reward, nullptr);
    // Comparing the dumped text pins the order of the parameters as well as their values. One
    // placement comes from the ad info, the other from the reward.
    EXPECT_EQ(reward->Parameters.dump(),
              R"({"ad_unit_id":"rv-high","placement_name":"shop","reward_name":"gems",)"
              R"("reward_amount":25,"ad_placement_name":"shop"})");
}

TEST_F(AdvertsTest, AShowThatFailsInsideOrThrowsEndsAsAFailedShow) {
    fake->rewarded->fill = {{"rv-high", true}};
    server.Answer(200, ConfigAnswer("h1", "{}"));
    StartAds();
    seen.clear();
    fake->rewarded->failShowInside = true;
    ads->Rewarded().ShowAd("a");
    // A failure the provider reports through its event is delivered in a frame, so one must run
    // before the next show.
    RunFrames(1);
    fake->rewarded->failShowInside = false;
    fake->rewarded->throwOnShow = true;
    // No frame runs after this: an exception from the provider is turned into a failed show, and a
    // new load, within the call itself.
    ads->Rewarded().ShowAd("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"rv available rv-high no", "rv show failed rv-high@a",
                                              "rv available rv-high yes", "rv available rv-high no",
                                              "rv show failed rv-high@b", "rv available rv-high yes"}));
    EXPECT_EQ(log.CountContaining("Showing a rewarded ad failed: "), 1);
}

TEST_F(AdvertsTest, BannerWaitsForThePoliciesAndFollowsItsStyle) {
    server.Answer(200, ConfigAnswer("h1", R"({"BANNERS": false})"));
    StartAds();
    // Position 1 in the catalogue's default style is the bottom.
    EXPECT_EQ(ads->Banner().AdStyle().Position(), BannerPosition::Bottom);
    ads->Banner().LoadAd("default");
    ads->Banner().LoadAd("default"); // one load at a time
    EXPECT_EQ(fake->banner->loads, (std::vector<std::string>{"bn-main@default"}));
    RunFrames(1);
    EXPECT_EQ(seen.back(), "bn loaded bn-main@default");
    // The first pair of digits of #FF0000FF is red, and FF gives 1.0.
    EXPECT_EQ(fake->banner->GetAdStyle("bn-main")->BackgroundColor().r, 1.0f);

    // The policies forbid the banner, so the show is remembered but not passed on to the provider.
    ads->Banner().ShowAd();
    EXPECT_FALSE(fake->banner->banners.at("bn-main").visible);
    EXPECT_EQ(log.Count("The ad policies do not allow a banner now; it will be shown once they do"), 1);
    EXPECT_EQ(ads->Banner().GetAdRect(), RectInt{});

    server.Answer(200, ConfigAnswer("h2", R"({"BANNERS": true})"));
    Tarvik::Sdk::Variantry::VariantryService::Instance()->FetchConfig(Identifiers::GetUserId());
    // The new answer allows banners, and the show asked for earlier is carried out without another
    // call to ShowAd.
    ASSERT_TRUE(RunUntilReal([&] { return fake->banner->banners.at("bn-main").visible; }));
    EXPECT_EQ(ads->Banner().GetAdRect(), (RectInt{0, 0, 320, 50}));

    ads->Banner().AdStyle().SetPosition(BannerPosition::Bottom); // unchanged: no restyle
    EXPECT_EQ(fake->banner->restyles, 0);
    ads->Banner().AdStyle().SetPosition(BannerPosition::Top);
    EXPECT_EQ(fake->banner->restyles, 1);
    EXPECT_EQ(fake->banner->GetAdStyle("bn-main")->Position(), BannerPosition::Top);

    // The fake's restyle puts a hidden banner in place of the old one, so it is shown again before
    // hiding is tested.
    ads->Banner().ShowAd();
    ads->Banner().HideAd();
    EXPECT_EQ(ads->Banner().GetAdRect(), RectInt{});
    ads->Banner().DestroyAd();
    EXPECT_TRUE(fake->banner->banners.empty());
    // Destroying the banner frees the format for a new load, here under another placement.
    ads->Banner().LoadAd("again");
    EXPECT_EQ(fake->banner->loads.back(), "bn-main@again");
}

} // namespace
} // namespace quill_test
