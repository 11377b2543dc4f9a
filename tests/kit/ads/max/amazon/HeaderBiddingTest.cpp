/*
 * Tests how header bids travel from a simulated bidding SDK into the ad loads of the mediation
 * kit. The fixture configures the simulator and registers the monitor; its tests start ads, wait
 * for an outcome, then check the requests sent and the local parameter attached to the last load.
 * Variants cover a manifest without an app id and an SDK stopped while an answer is due. The
 * simulator is one shared instance, so it is reset before and after each test.
 */
#include <any>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "kit/ads/max/amazon/AmazonAdMonitor.h"
#include "kit/sim/HeaderBiddingSdk.h"
#include "tests/kit/ads/max/MediationTestSupport.h"

namespace {

using Tarvik::Sdk::MediationMax::Amazon::AmazonAdMonitor;

constexpr const char* kManifest = R"({"liveops.token": "t",
  "applovin_amazon.s_android_app_id": "hb-app",
  "applovin_amazon.s_android_banner_ad_unit_id": "hb-banner",
  "applovin_amazon.s_android_interstitial_ad_unit_id": "hb-inter",
  "applovin_amazon.s_android_rewarded_video_ad_unit_id": ""})";

/// The mediation kit with header bidding from a manifest of the test's own.
class HeaderBiddingTest : public mediation_test::MediationTest {
protected:
    // The order matters: the manifest goes to the base, the simulator gets its latency and price,
    // and only then is the monitor registered, so bidding meets known settings.
    explicit HeaderBiddingTest(const std::string& manifest = kManifest) : MediationTest("", manifest) {
        sim::HeaderBiddingSdk::Reset();
        sim::HeaderBiddingSdk::Instance().Configure({1, 0.01f, 2.5});
        AmazonAdMonitor::Register();
    }
    ~HeaderBiddingTest() override {
        // A derived destructor runs before its base, so outstanding bids finish while the
        // mediation fixture still exists.
        sim::HeaderBiddingSdk::Instance().WaitIdle();
        sim::HeaderBiddingSdk::Reset();
    }
    std::vector<std::string> Requests() { return sim::HeaderBiddingSdk::Instance().Requests(); }
    // Returns null when the last load carried no such parameter or one of another type. The
    // pointer leads into lastExtra, so the next call invalidates it.
    template <typename T>
    const T* Extra(sim::AdFormat format, const std::string& unit, const char* key) {
        lastExtra = sdk().LocalExtraParameterOfLastLoad(format, unit, key);
        return std::any_cast<T>(&lastExtra);
    }
    std::any lastExtra;
};

TEST_F(HeaderBiddingTest, BidsReachTheLoadsOfTheirUnitsOnceForFullScreenAdsAndEveryTimeForBanners) {
    StartAds();
    EXPECT_EQ(sim::HeaderBiddingSdk::Instance().AppId(), "hb-app");
    ASSERT_TRUE(
        RunUntilReal([&] { return ads->Interstitial().IsAdAvailable() && ads->Rewarded().IsAdAvailable(); }));
    // is-a was refused by nobody here, so only is-a was loaded and bid for.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"VideoBidRequest hb-inter 320x480 MEDIATION_MAX"}));
    const sim::BidResponse* bid =
        Extra<sim::BidResponse>(sim::AdFormat::Interstitial, "is-a", "amazon_ad_response");
    ASSERT_NE(bid, nullptr);
    EXPECT_EQ(bid->SlotId, "hb-inter");
    EXPECT_EQ(bid->Price, 2.5);
    EXPECT_EQ(
        log.Count(
            "[Tarvik.Sdk.MediationMax.Amazon.AmazonAdMonitor] Amazon Rewarded Video Ad Unit ID is empty. "
            "Skipping load..."),
        1);

    // The next load of the same unit carries no fresh bid.
    ads->Interstitial().ShowAd("break");
    ASSERT_TRUE(RunUntilReal([&] { return sdk().LastShowCustomData("is-a") != ""; }));
    RunFrames(2);
    sdk().CloseAd(sim::AdFormat::Interstitial, "is-a");
    ASSERT_TRUE(RunUntilReal([&] { return ads->Interstitial().IsAdAvailable(); }));
    // Still one request in total: the first load used up the bid, so the second has neither a new
    // request nor the old response attached.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Extra<sim::BidResponse>(sim::AdFormat::Interstitial, "is-a", "amazon_ad_response"), nullptr);

    // Banners bid on every load; a failed bid is handed over as an error and the banner loads anyway.
    sim::HeaderBiddingSdk::Instance().SetSlotFill("hb-banner", false);
    int loaded = 0;
    ads->Banner().Events().AdLoaded().Add([&](const Tarvik::Sdk::Ads::IAdInfo&) { ++loaded; });
    ads->Banner().LoadAd("default");
    ASSERT_TRUE(RunUntilReal([&] { return loaded == 1; }));
    EXPECT_EQ(Requests().back(), "BannerBidRequest hb-banner 320x50 MEDIATION_MAX");
    // The banner unit is also called is-a, so the format passed here is what tells its load from
    // the interstitial's.
    const sim::BidError* error = Extra<sim::BidError>(sim::AdFormat::Banner, "is-a", "amazon_ad_error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Message, "No bid for hb-banner");
}

class HeaderBiddingWithoutAppIdTest : public HeaderBiddingTest {
protected:
    HeaderBiddingWithoutAppIdTest()
        : HeaderBiddingTest(
              R"({"liveops.token": "t", "applovin_amazon.s_android_banner_ad_unit_id": "hb-banner",
          "applovin_amazon.s_android_interstitial_ad_unit_id": "hb-inter"})") {}
};

TEST_F(HeaderBiddingWithoutAppIdTest, FullScreenAdsGoWithoutBidsAndBannersStillBid) {
    StartAds();
    ASSERT_TRUE(RunUntilReal([&] { return ads->Interstitial().IsAdAvailable(); }));
    EXPECT_FALSE(sim::HeaderBiddingSdk::Instance().IsInitialized());
    EXPECT_EQ(log.CountContaining("Could not find Amazon App ID in manifest. Skipping initialization..."), 3);
    // The interstitial became available without a bid request, although the manifest lists its
    // slot. The first request comes from the banner load below.
    EXPECT_TRUE(Requests().empty());
    ads->Banner().LoadAd("default");
    ASSERT_TRUE(RunUntilReal([&] { return !Requests().empty(); }));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"BannerBidRequest hb-banner 320x50 MEDIATION_MAX"}));
}

// The program stops the SDK at its end: an answer due then never comes, nor one to a later request.
TEST(HeaderBiddingStopTest, AStoppedSdkAnswersNothing) {
    constexpr float kLatency = 0.05f;
    sim::HeaderBiddingSdk::Reset();
    sim::HeaderBiddingSdk::Instance().Configure({1, kLatency, 2.5});
    // Atomic because an answer may arrive on a thread other than the one running the test.
    std::atomic<int> answers = 0;
    const auto send = [&] {
        sim::VideoBidRequest request(320, 480, "slot");
        request.OnSuccess([&](const sim::BidResponse&) { ++answers; });
        request.OnFailure([&](const sim::BidError&) { ++answers; });
        request.LoadAd();
    };
    send();
    // The first answer is due after 0.05 s, so it is still pending when the SDK is stopped right
    // after the request.
    sim::HeaderBiddingSdk::Instance().Stop();
    send();
    // Waits 4 * 0.05 = 0.2 s, well past the latency, so an answer to either request would have
    // been counted; checking at once would prove nothing.
    std::this_thread::sleep_for(std::chrono::duration<float>(4 * kLatency));
    EXPECT_EQ(answers, 0);
    sim::HeaderBiddingSdk::Reset();
}

} // namespace
