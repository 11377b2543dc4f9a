/*
 * Runs the mediation kit with its ad-quality monitors against simulated SDKs and checks when an ad
 * is refused, watched or let through. The fixture sets up the simulated quality SDK and registers
 * the monitors before StartAds starts the kit, then collects the initialisation results and reads
 * blocks back from the tracked analytics events. The simulated SDKs and the initializer are shared
 * static state, so they are reset around each test, in an order that matters on the way down.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "kit/ads/appharbr/AppHarbrInitializer.h"
#include "kit/ads/appharbr/AppHarbrMonitors.h"
#include "kit/sim/AdQualitySdk.h"
#include "tests/kit/ads/max/MediationTestSupport.h"

namespace {

using namespace Tarvik::Sdk::AppHarbrMax;

/// The mediation kit with the ad-quality monitors, on Android, with the given ad-quality record.
class AdQualityTest : public mediation_test::MediationTest {
protected:
    // The record is a fragment of the catalogue's JSON with its own trailing comma, so an empty
    // string leaves the ad-quality settings out altogether.
    explicit AdQualityTest(const std::string& record = R"("appharbr-sdk-config": {"Enabled": true,
        "AndroidApiKey": "android-key"},)")
        : MediationTest(record) {
        sim::AdQualitySdk::Reset();
        sim::AdQualitySdk::Instance().Configure({0.01f, ""});
        AppHarbrInitializer::Reset();
        RegisterAppHarbrMonitors();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // Subscribed before the kit starts, so the result of the first initialisation is not
        // missed.
        AppHarbrInitializer::OnAppHarbrInitialized().Add(
            [this](bool success) { started.push_back(success); });
    }
    ~AdQualityTest() override {
        TarvikGames::TarvikQuill::Shutdown(); // the monitors let go of the SDK's callbacks
        // Lets both simulated SDKs finish their outstanding work before the state it would touch
        // is torn down.
        sdk().WaitIdle();
        sim::AdQualitySdk::Instance().WaitIdle();
        sim::AdQualitySdk::Reset(); // before the mediation SDK it listens to
        AppHarbrInitializer::Reset();
    }
    // Counts the tracked block reports whose unit and format both match, so a report for the right
    // unit under the wrong format shows up as zero.
    int Blocked(const std::string& unit, const std::string& format) const {
        int count = 0;
        for (const TarvikGames::AnalyticsEvent& event : tracked) {
            count += event.EventName == "appharbr_ad_blocked" && event.EventCategory == "ad_event" &&
                             event.Parameters["ad_unit_id"] == unit && event.Parameters["ad_type"] == format
                         ? 1
                         : 0;
        }
        return count;
    }
    sim::AdQualitySdk& quality() { return sim::AdQualitySdk::Instance(); }
    std::vector<bool> started;
};

TEST_F(AdQualityTest, ABlockedAdIsRefusedAtItsLoadAndAtItsShowAndReported) {
    // This block applies while the ad loads, so is-a never becomes the available ad.
    quality().SetBlocks("is-a", true);
    StartAds();
    EXPECT_EQ(started, (std::vector<bool>{true}));
    ASSERT_TRUE(RunUntilReal([&] { return ads->Interstitial().IsAdAvailable(); }));
    EXPECT_EQ(Blocked("is-a", "Interstitial"), 1); // the waterfall went on to is-b
    EXPECT_TRUE(quality().IsWatched("is-b"));

    // Blocks an ad that has already loaded, so the refusal can only come when it is shown.
    quality().MarkBlocked("is-b");
    int failed = 0;
    ads->Interstitial().Events().AdShowFailed().Add([&](const Tarvik::Sdk::Ads::IAdInfo&) { ++failed; });
    ads->Interstitial().ShowAd("break");
    ASSERT_TRUE(RunUntilReal([&] { return failed == 1; }));
    EXPECT_EQ(Blocked("is-b", "Interstitial"), 1);
    EXPECT_EQ(sdk().LastShowCustomData("is-b"), "");
}

TEST_F(AdQualityTest, ABannerIsWatchedAtItsPositionUntilItIsDestroyed) {
    StartAds();
    int loaded = 0;
    ads->Banner().Events().AdLoaded().Add([&](const Tarvik::Sdk::Ads::IAdInfo&) { ++loaded; });
    ads->Banner().LoadAd("default");
    ASSERT_TRUE(RunUntilReal([&] { return loaded == 1; }));
    EXPECT_EQ(quality().WatchedPosition("is-a"), "BottomCenter");
    ads->Banner().DestroyAd();
    EXPECT_FALSE(quality().IsWatched("is-a"));
    // Changed between the destroy and the next load, so the second load must read the style afresh
    // rather than reuse the first position.
    ads->Banner().AdStyle().SetPosition(Tarvik::Sdk::Ads::BannerPosition::Top);
    ads->Banner().LoadAd("default");
    ASSERT_TRUE(RunUntilReal([&] { return loaded == 2; }));
    EXPECT_EQ(quality().WatchedPosition("is-a"), "TopCenter");
}

struct OffCase {
    const char* name;
    const char* record;
    const char* error;
};

class AdQualityOffTest : public AdQualityTest, public ::testing::WithParamInterface<OffCase> {
protected:
    // Hands the case's record to the base constructor, which replaces the default record with it.
    AdQualityOffTest() : AdQualityTest(GetParam().record) {}
};

TEST_P(AdQualityOffTest, EverythingPassesUnchanged) {
    // The block rule is in force in the simulated SDK, yet is-a must still load: without
    // initialisation nobody asks the rule.
    quality().SetBlocks("is-a", true);
    StartAds();
    ASSERT_TRUE(RunUntilReal([&] { return ads->Interstitial().IsAdAvailable(); }));
    EXPECT_EQ(started, (std::vector<bool>{false}));
    EXPECT_EQ(quality().InitializeCalls(), 0);
    EXPECT_FALSE(quality().IsWatched("is-a"));
    EXPECT_EQ(Blocked("is-a", "Interstitial"), 0);
    // Only a case that names an error expects a log line, and exactly one of it.
    if (*GetParam().error != '\0') {
        EXPECT_EQ(log.CountContaining(GetParam().error), 1);
    }
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Records, AdQualityOffTest,
    ::testing::Values(OffCase{"Disabled", "", ""},
                      OffCase{"NoAndroidKey",
                              R"("appharbr-sdk-config": {"Enabled": true, "IosApiKey": "k"},)",
                              "AndroidApiKey not set in AppHarbrSdkConfig."}),
    [](const ::testing::TestParamInfo<OffCase>& info) { return std::string(info.param.name); });

} // namespace
