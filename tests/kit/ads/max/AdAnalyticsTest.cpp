/*
 * Checks the analytics events that ads produce and the stored record that reveals an app killed
 * while an ad was open. AdAnalytics sends events through a bridge, which here is a recorder, and
 * keeps its record under a single preferences key shared by the ad formats. The record is written
 * when an ad opens and removed when it closes, so one found at start means the app died in
 * between. The last test proves this with a real process: it runs the test program again as a
 * child, kills it, and reads the record from the shared store file.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "kit/ads/max/AdAnalytics.h"
#include "kit/ads/max/GameClock.h"
#include "kit/ads/max/TarvikSdkAnalytics.h"
#include "kit/quill/Analytics.h"
#include "kit/quill/Config.h"
#include "kit/quill/TarvikQuill.h"
#include "tests/support/EngineTest.h"

// The program's environment list; POSIX leaves it to the program to declare it. It is copied for
// the child process below.
extern char** environ;

namespace {

using namespace Tarvik::Sdk::MediationMax;
using Tarvik::Sdk::Configuration::Json;
using TarvikGames::AnalyticsEvent;

// Ad type numbers as AdAnalytics takes them. The events below show 2 as "rv", 4 as "is" and 6 as
// "bn"; a number it does not know, such as 3, becomes "unknown".
constexpr int kRewarded = 2;
constexpr int kInterstitial = 4;
constexpr int kBanner = 6;
// Carries the path of the store file from the parent test to its child. Its absence tells the
// child test that it runs in an ordinary pass.
constexpr const char* kKillStoreVariable = "RUBBLE_APP_KILL_STORE";

/// An analytics bridge that keeps what it is asked to track.
class RecordingAnalytics : public IExternalAnalytics {
public:
    engine::Event<>& CustomBannerDataInvalidated() override { return invalidated; }
    std::string UserId() override { return "user"; }
    // Completes at once, so an Initialize that awaits it need not wait for a frame. The count
    // shows how often the bridge was started.
    engine::Task<> Initialize() override {
        ++initializations;
        co_return;
    }
    void TrackEvent(AnalyticsEvent analyticsEvent) override { events.push_back(std::move(analyticsEvent)); }
    // Joins with "|" where the banner version uses "/", so a result shows which of the two was
    // asked.
    std::string GetCustomFullScreenAdDataFor(const std::string& unit, const std::string& placement) override {
        return unit + "|" + placement;
    }
    std::string GetCustomBannerDataFor(const std::string& unit, const std::string& placement) override {
        return unit + "/" + placement;
    }

    engine::Event<> invalidated;
    std::vector<AnalyticsEvent> events;
    int initializations = 0;
};

class AdAnalyticsTest : public testing_support::EngineTest {
protected:
    // The game clock is shared between tests, so the time one test has run must not carry over
    // into the next.
    ~AdAnalyticsTest() override { GameClock::Reset(); }
    std::shared_ptr<RecordingAnalytics> bridge = std::make_shared<RecordingAnalytics>();
};

// Three responses cover the gaps a waterfall can have: a full one with an error, one without a
// network or an error, and one that is missing altogether. The last two must still give complete
// entries, with "null", zero or empty text in place of what is absent.
sim::WaterfallInfo Waterfall() {
    sim::WaterfallInfo waterfall{"main", "control", 120, {}};
    waterfall.NetworkResponses.push_back(sim::NetworkResponseInfo{
        sim::MediatedNetworkInfo{"alpha"}, sim::AdLoadState::FailedToLoad, 40, "no fill"});
    waterfall.NetworkResponses.push_back(
        sim::NetworkResponseInfo{std::nullopt, sim::AdLoadState::AdLoaded, 80, std::nullopt});
    waterfall.NetworkResponses.push_back(std::nullopt);
    return waterfall;
}

TEST_F(AdAnalyticsTest, LoadEventsCarryTheLoadTimeAndTheWaterfall) {
    AdAnalytics analytics(bridge, kBanner);
    analytics.RegisterAdLoadStarted("bn");
    // Three frames of 0.25 seconds give the 750 milliseconds expected as the load time.
    RunFrames(3, 0.25f);
    sim::MediationAdInfo loaded;
    loaded.Waterfall = Waterfall();
    analytics.RegisterAdLoaded("bn", &loaded);
    // The start was used up by the call before, so this load reports a time of zero. The null info
    // stands in for an ad without waterfall data.
    analytics.RegisterAdLoaded("bn", nullptr); // a load not started here
    sim::MediationErrorInfo bare{sim::ErrorCode::NoFill, "No fill", std::nullopt};
    analytics.RegisterAdLoadFailed("bn", &bare);
    sim::MediationErrorInfo full{sim::ErrorCode::NoFill, "No fill", Waterfall()};
    // The same error with a waterfall reports code 204 and its message, while the bare one above
    // gives 0 and "null": the error fields are filled in only when waterfall data is there.
    analytics.RegisterAdLoadFailed("bn", &full);
    AdAnalytics unknown(bridge, 3);
    unknown.RegisterAdLoadStarted("x");

    ASSERT_EQ(bridge->events.size(), 6u);
    EXPECT_EQ(bridge->events[0].EventName, "load_started");
    EXPECT_EQ(bridge->events[0].EventCategory, "ad_load");
    // Comparing the written text also fixes the order of the members, which comparing values one
    // by one would miss.
    EXPECT_EQ(bridge->events[0].Parameters.dump(), R"({"ad_type":"bn","ad_unit":"bn"})");
    EXPECT_EQ(bridge->events[1].Parameters.dump(),
              R"({"ad_type":"bn","ad_unit":"bn","load_time_ms":750,"wf_name":"main","wf_test":"control",)"
              R"("wf_latency_ms":120,"networks":[)"
              R"({"name":"alpha","ad_load_state":"FailedToLoad","latency_ms":40,"error":"no fill"},)"
              R"({"name":"null","ad_load_state":"AdLoaded","latency_ms":80,"error":""},)"
              R"({"name":"null","ad_load_state":"null","latency_ms":0,"error":""}]})");
    EXPECT_EQ(bridge->events[2].Parameters.dump(),
              R"({"ad_type":"bn","ad_unit":"bn","load_time_ms":0,"wf_name":"null","wf_test":"null",)"
              R"("wf_latency_ms":0,"networks":[]})");
    EXPECT_EQ(bridge->events[3].EventName, "load_failed");
    EXPECT_EQ(bridge->events[3].Parameters.dump(),
              R"({"ad_type":"bn","ad_unit":"bn","load_time_ms":0,"wf_name":"null","wf_test":"null",)"
              R"("wf_latency_ms":0,"wf_error_code":0,"wf_error_message":"null","networks":[]})");
    EXPECT_EQ(bridge->events[4].Parameters["wf_error_code"], 204);
    EXPECT_EQ(bridge->events[4].Parameters["wf_error_message"], "No fill");
    EXPECT_EQ(bridge->events[4].Parameters["networks"].size(), 3u);
    EXPECT_EQ(bridge->events[5].Parameters["ad_type"], "unknown");
}

TEST_F(AdAnalyticsTest, ADisplayedAdReportsItsTimeOnScreenAndClickAndClearsItsRecord) {
    AdAnalytics analytics(bridge, kRewarded);
    // The record is stored before the ad is displayed, so a kill while it opens is also noticed.
    // Its timestamp comes from the fixture's fixed clock.
    analytics.StartTrackingAppKilledDuringAd("rv");
    EXPECT_TRUE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
    EXPECT_EQ(
        engine::Prefs::GetString(TarvikGames::AnalyticsHelper::kAppKilledKey),
        R"({"AdType":2,"PlacementId":"rv","WasClicked":false,"Timestamp":"2026-03-02T10:00:00.0000000Z"})");
    analytics.RegisterAdDisplayed("rv");
    // Four frames of half a second between display and hiding give the expected duration of 2.0.
    RunFrames(4, 0.5f);
    analytics.RegisterAdClicked("rv");
    // A second click changes nothing: the event carries a yes or no, not a count.
    analytics.RegisterAdClicked("rv");
    sim::MediationAdInfo info;
    info.NetworkName = "alpha";
    analytics.RegisterAdHidden("rv", info);
    ASSERT_EQ(bridge->events.size(), 1u);
    EXPECT_EQ(bridge->events[0].EventName, "ad_duration");
    EXPECT_EQ(bridge->events[0].EventCategory, "ad_event");
    EXPECT_EQ(bridge->events[0].Parameters.dump(),
              R"({"ad_type":"rv","ad_unit":"rv","duration":2.0,"was_clicked":true,"network_name":"alpha"})");
    EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));

    // Closed again without a display: no time, no click.
    analytics.RegisterAdHidden("rv", info);
    EXPECT_EQ(bridge->events[1].Parameters["duration"], 0.0);
    EXPECT_EQ(bridge->events[1].Parameters["was_clicked"], false);
}

TEST_F(AdAnalyticsTest, OnlyTheUnitOfTheRecordClearsIt) {
    AdAnalytics interstitials(bridge, kInterstitial);
    AdAnalytics rewarded(bridge, kRewarded);
    interstitials.StartTrackingAppKilledDuringAd("is");
    // There is only one record, so starting the rewarded ad replaces the interstitial's. From here
    // on, closing or failing the interstitial must leave the key alone, and only the rewarded unit
    // may clear it.
    rewarded.RegisterAdShowStarted("rv");
    interstitials.RegisterAdHidden("is", {});
    EXPECT_TRUE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
    interstitials.RegisterAdDisplayFailed("is");
    EXPECT_TRUE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
    rewarded.StopTrackingAppKilledDuringAd("rv");
    EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
}

TEST_F(AdAnalyticsTest, AnUnreadableRecordIsLoggedDeletedAndCountsAsNoKill) {
    // The first text is no JSON at all. The second is well formed, but its date is not in the
    // round-trip format, so reading fails only at the timestamp.
    for (const char* stored :
         {"not json", R"({"AdType":4,"PlacementId":"is","WasClicked":false,"Timestamp":"3/2/2026"})"}) {
        // Cleared for each text, so that the count of one below belongs to this pass alone.
        log.Clear();
        engine::Prefs::SetString(TarvikGames::AnalyticsHelper::kAppKilledKey, stored);
        AdAnalytics analytics(bridge, kInterstitial);
        EXPECT_TRUE(analytics.Initialize().IsCompleted());
        EXPECT_TRUE(bridge->events.empty());
        EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey)) << stored;
        EXPECT_EQ(
            log.CountContaining("The analytics record com.tarvikgames.analytics.app_killed_key does not read "
                                "and is deleted: "),
            1);
    }
}

TEST_F(AdAnalyticsTest, FullScreenCustomDataHoldsTheFixedMembersThenTheUserPropertiesInKeyOrder) {
    // The user properties are static, so leftovers from other tests are dropped before the text is
    // compared, and this test's own are dropped at the end.
    TarvikGames::Analytics::Reset();
    // Two frames of 1.5 seconds give the total playtime of 3.0.
    RunFrames(2, 1.5f);
    TarvikSdkAnalytics analytics;
    EXPECT_EQ(analytics.GetCustomFullScreenAdDataFor("is", "level_end"),
              R"({"placement":"level_end","impression_id":null,"variantryid":"","segment_bit_array":"",)"
              R"("total_playtime":3.0,"level":0,"app_version":")" +
                  engine::Application::Version() + R"("})");
    TarvikGames::Analytics::SetUserProperty("zeta", "z");
    TarvikGames::Analytics::SetUserProperty("alpha", "a");
    // Shares its name with a fixed member. It is still written among the user properties, in its
    // sorted place between "alpha" and "zeta", although the properties were set in another order.
    TarvikGames::Analytics::SetUserProperty("level", "shadow");
    const std::string text = analytics.GetCustomFullScreenAdDataFor("is", "p");
    EXPECT_NE(text.find(R"("app_version":")" + engine::Application::Version() +
                        R"(","alpha":"a","level":"shadow","zeta":"z"})"),
              std::string::npos)
        << text;
    // The banner text stops after the identifiers: no playtime, level or version, and none of the
    // user properties set above.
    EXPECT_EQ(analytics.GetCustomBannerDataFor("bn", "default"),
              R"({"placement":"default","impression_id":null,"variantryid":"","segment_bit_array":""})");
    TarvikGames::Analytics::Reset();
}

TEST_F(AdAnalyticsTest, BridgeWaitsForTheFirstPhaseThenRelaysVariantChangesOnce) {
    TarvikSdkAnalytics analytics;
    int invalidated = 0;
    analytics.CustomBannerDataInvalidated().Add([&] { ++invalidated; });
    engine::Task<> first = analytics.Initialize();
    // A second call while the first still waits. Both must finish on the same signal without
    // subscribing twice.
    engine::Task<> overlapping = analytics.Initialize();
    EXPECT_FALSE(first.IsCompleted());
    TarvikGames::TarvikQuill::Bridge().PreInitializationCompleted().Invoke();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(overlapping.IsCompleted());
    // Once the phase has passed, a new call completes immediately instead of waiting for a signal
    // that will not come again.
    EXPECT_TRUE(analytics.Initialize().IsCompleted());
    // Each of the two changes must invalidate the banner data once, which makes 2. Had both
    // waiting callers subscribed, the count would be 4.
    TarvikGames::Mirrox::Config::VARIANTRY_ID().SetValue(R"(["v2"])");
    TarvikGames::Mirrox::Config::SegmentationIdentifiers().IdentifiersChanged.Invoke();
    EXPECT_EQ(invalidated, 2); // one subscription each, however many callers waited
    EXPECT_EQ(TarvikGames::TarvikQuill::Bridge().PreInitializationCompleted().Count(), 0u);
    TarvikGames::Mirrox::Config::Deinitialize();
}

// Run only by AppKillAcrossProcesses: writes the record of an open interstitial into the store file,
// tells the parent, and waits to be killed.
TEST(AppKillChild, OpensAnInterstitialAndWaitsToBeKilled) {
    const char* store = std::getenv(kKillStoreVariable);
    if (store == nullptr) {
        GTEST_SKIP() << "run by AppKillAcrossProcesses";
    }
    // A file store is needed here, as one in memory would die with the process and leave the
    // parent nothing to read.
    engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(store));
    AdAnalytics analytics(std::make_shared<RecordingAnalytics>(), kInterstitial);
    analytics.StartTrackingAppKilledDuringAd("is-main");
    // Written only after the record, so the parent can take this file as the sign that the record
    // is in place.
    std::ofstream(std::string(store) + ".ready") << "ready";
    // Never returns, so the process can end only by a signal and no closing code gets to clear the
    // record.
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

TEST_F(AdAnalyticsTest, AppKillAcrossProcessesIsReportedOnceAtTheNextStart) {
    // The process id in the folder name keeps test runs going on at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-app-kill-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string store = (folder / "prefs.sqlite").string();
    const std::string variable = std::string(kKillStoreVariable) + "=" + store;
    std::vector<char*> environment;
    // Copies only the pointers. The added variable points into a local string, which must stay
    // alive until the child has been started, and the list has to end with a null pointer.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    std::string filter = "--gtest_filter=AppKillChild.*";
    // Resolves the running program through Linux's /proc, so the child is this same binary limited
    // to one test by the filter.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    char* arguments[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    // Waits at most 20 seconds for the marker, so a child that fails to start cannot hang the
    // test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(store + ".ready") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked only after the child has been killed and waited for, so a failure here leaves no
    // process behind.
    ASSERT_TRUE(std::filesystem::exists(store + ".ready"));
    // Confirms that the child died from the signal and did not end by itself, which would prove
    // nothing about a kill.
    EXPECT_TRUE(WIFSIGNALED(status));

    // Opens the file that the child wrote, as the next start of the app would.
    engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(store));
    AdAnalytics interstitials(bridge, kInterstitial);
    AdAnalytics rewarded(bridge, kRewarded);
    interstitials.Initialize();
    // Both formats look at the shared key, but the record belongs to an interstitial, so exactly
    // one event comes out of the two starts.
    rewarded.Initialize();
    ASSERT_EQ(bridge->events.size(), 1u);
    const AnalyticsEvent& killed = bridge->events[0];
    EXPECT_EQ(killed.EventName, "app_killed_during_ad");
    EXPECT_EQ(killed.EventCategory, "ad_event");
    EXPECT_EQ(killed.Parameters["ad_type"], "is");
    EXPECT_EQ(killed.Parameters["ad_unit"], "is-main");
    engine::DateTime opened;
    ASSERT_TRUE(engine::DateTime::TryParseUtcRoundTrip(
        killed.Parameters["ad_open_timestamp"].get<std::string>(), opened));
    // The child stamped the record without this fixture's fixed clock, so the real clock is put
    // back before the two times are compared.
    engine::DateTime::SetNowFunction(nullptr);
    EXPECT_LT(std::abs((engine::DateTime::UtcNow() - opened).TotalSeconds()), 60.0);
    EXPECT_FALSE(engine::Prefs::HasKey(TarvikGames::AnalyticsHelper::kAppKilledKey));
    EXPECT_EQ(bridge->initializations, 2);
    // Lets go of the file store before its folder is removed.
    engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    std::filesystem::remove_all(folder);
}

} // namespace
