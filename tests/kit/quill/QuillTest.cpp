/*
 * Runs the kit against a local server and checks what a game sees of it: the ads facade, the typed
 * configuration getters, the refresh after matching events and the analytics calls. A test that
 * needs a configuration sets the server's answer first, because starting the kit sends the fetch,
 * and then StartKit waits for the bridge to be initialised. The getters and analytics are static,
 * so state would carry over between tests; the fixture shuts the kit down and resets the analytics
 * at the end of each one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsService.h"
#include "kit/core/LoggerFactory.h"
#include "kit/quill/Analytics.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/AnalyticsRecord.h"
#include "kit/quill/Config.h"
#include "kit/quill/DynamicVariable.h"
#include "kit/quill/Identifiers.h"
#include "kit/quill/TarvikQuill.h"
#include "kit/variantry/VariantryService.h"
#include "tests/kit/quill/QuillTestSupport.h"

namespace quill_test {
namespace {

using namespace TarvikGames;
using Mirrox::DynamicVariable;
using Tarvik::Sdk::Configuration::Json;
using Tarvik::Sdk::Variantry::VariantryService;

// The facade is null before Start and present as soon as Start returns, while the bridge is still
// not initialised. Callers may use it in that gap: it reports no ads, takes show and load calls,
// and gives an empty rectangle.
TEST_F(QuillTest, AdsFacadeExistsAtOnceAndOffersNothing) {
    EXPECT_EQ(TarvikQuill::Ads(), nullptr);
    server.Answer(200, variantry_test::GoodAnswer());
    TarvikQuill::Start();
    Tarvik::Sdk::Ads::IAdverts* ads = TarvikQuill::Ads();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(TarvikQuill::Bridge().IsInitialized());
    EXPECT_FALSE(ads->Interstitial().IsAdAvailable() || ads->Interstitial().IsHighValueAdAvailable());
    EXPECT_FALSE(ads->Rewarded().IsAdAvailable() || ads->Rewarded().IsHighValueAdAvailable());
    ads->Rewarded().ShowAd("p");
    ads->Banner().LoadAd("p");
    EXPECT_EQ(ads->Banner().GetAdRect(), Tarvik::Sdk::Configuration::RectInt{});
}

TEST_F(QuillTest, StoreInitialisesAfterTheFirstFetchAndFillsTheTypedGetters) {
    server.Answer(200, R"({"config": {"config_hash": "h", "conf": {
        "I_LEVEL_ORDER": 3, "F_RV_LOADING": 4, "F_FIRST_IS_DELAY": 2.5, "I_FIRST_IS": 2.0,
        "b_flag": true, "S_NAME": "x", "list": [1], "nothing": null, "I_HUGE": 18446744073709551615,
        "I_LOW": -9223372036854775808}}})");
    int initialisations = 0;
    Mirrox::Config::AddOnInitialized([&] { ++initialisations; });
    // A read before initialisation gives the caller's fallback, 9 and not the 3 the server will
    // send, and logs one warning.
    EXPECT_EQ(DynamicVariable<int>::Get("I_LEVEL_ORDER", 9), 9);
    EXPECT_EQ(
        log.Count("You're trying to access I_LEVEL_ORDER Variantry value before Variantry is initialised."),
        1);

    StartKit();
    EXPECT_TRUE(Mirrox::Config::Initialized());
    EXPECT_EQ(initialisations, 1);
    struct IntCase {
        const char* key;
        int expected;
    };
    // The first four spellings find the same entry, so neither case nor the type prefix matters
    // for the lookup. The rest fall back to -1: 2.0 is a float, I_RV_COOLDOWN was not sent, the
    // list is no number, and -9223372036854775808 does not fit an int and must not be cut down to
    // one.
    for (const IntCase& c :
         {IntCase{"I_LEVEL_ORDER", 3}, IntCase{"LEVEL_ORDER", 3}, IntCase{"level_order", 3},
          IntCase{"i_level_order", 3}, IntCase{"I_FIRST_IS", -1}, IntCase{"I_RV_COOLDOWN", -1},
          IntCase{"I_list", -1}, IntCase{"I_LOW", -1}}) {
        EXPECT_EQ(DynamicVariable<int>::Get(c.key, -1), c.expected) << c.key;
    }
    EXPECT_EQ(DynamicVariable<double>::Get("F_RV_LOADING", 0), 0.0); // sent as an integer, not a float
    // 18446744073709551615 is 2^64 - 1, whose low bits read as an int would be -1. The fallback is
    // 5 here so that such a conversion could not pass for the fallback.
    EXPECT_EQ(DynamicVariable<int>::Get("I_HUGE", 5), 5);            // past 64 bits: no integer, and no -1
    EXPECT_EQ(DynamicVariable<double>::Get("F_HUGE", 0), 0.0);
    EXPECT_EQ(DynamicVariable<double>::Get("F_FIRST_IS_DELAY", 0), 2.5);
    // Sent as I_FIRST_IS with the value 2.0: the kind of the JSON value decides which getter finds
    // it, not the prefix of its name.
    EXPECT_EQ(DynamicVariable<double>::Get("F_FIRST_IS", 0), 2.0);
    EXPECT_TRUE(DynamicVariable<bool>::Get("B_FLAG", false));
    EXPECT_EQ(DynamicVariable<std::string>::Get("s_name", ""), "x");
    EXPECT_EQ(log.CountContaining("Cannot recognize standard type Null : please get in touch"), 1);
    // Still the one warning from the read before the start; the reads after initialisation add
    // none.
    EXPECT_EQ(log.CountContaining("before Variantry is initialised"), 1);
}

TEST_F(QuillTest, AValueThatChangesKindUnderANewHashIsReadByItsNewKind) {
    server.Answer(200, R"({"config": {"config_hash": "h1", "conf": {"I_COUNT": 2}}})");
    StartKit();
    ASSERT_EQ(DynamicVariable<int>::Get("I_COUNT", -1), 2);

    server.Answer(200, R"({"config": {"config_hash": "h2", "conf": {"I_COUNT": 2.0}}})");
    // Fetches through the service directly, so the second configuration arrives while the kit is
    // already running.
    const engine::Task<> fetched = VariantryService::Instance()->FetchConfig("u");
    ASSERT_TRUE(RunUntilReal([&] { return fetched.IsCompleted(); }));
    // The new hash shows that the second answer was taken in before the values are read.
    EXPECT_EQ(Mirrox::Config::SegmentationIdentifiers().ConfigHash, "h2");
    // The integer 2 of the first configuration has to be gone. If the stores were merely added to,
    // this would still return 2 while the double getter returned 2.0.
    EXPECT_EQ(DynamicVariable<int>::Get("I_COUNT", -1), -1);
    EXPECT_EQ(DynamicVariable<double>::Get("I_COUNT", -1), 2.0);
}

TEST_F(QuillTest, UnreachableServerStillInitialisesWithTheDefaultResponse) {
    // Replaces the service that the fixture's constructor aimed at the local server. This has to
    // come before StartKit, whose first fetch then meets a closed port.
    VariantryService::SetInstance(
        std::make_shared<VariantryService>(Tarvik::Sdk::Logging::LoggerFactory::Create("v"),
                                           ClientConfig(testing_support::LiveOpsServer::ClosedPortHost())));
    StartKit();
    // None of these values was sent by a server, and each differs from the fallback passed in, so
    // they come from the default response.
    EXPECT_EQ(DynamicVariable<int>::Get("I_IS_INTERVAL", 0), 90);
    EXPECT_EQ(DynamicVariable<int>::Get("I_META_INTRODUCTION", 0), 2);
    EXPECT_EQ(DynamicVariable<double>::Get("F_FIRST_IS_DELAY", 0), 120.0);
    EXPECT_EQ(log.CountContaining("Failed to fetch config due to network error: "), 1);
}

TEST_F(QuillTest, LateInitialisedHandlerRunsOnceOnTheNextFrame) {
    server.Answer(200, variantry_test::GoodAnswer());
    StartKit();
    int calls = 0;
    // The kit is already initialised, so the handler is not kept and the returned id is 0. It runs
    // on the next frame and not inside this call, so a caller can finish its own setup first.
    EXPECT_EQ(Mirrox::Config::AddOnInitialized([&] { ++calls; }), 0u);
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    // An id that no registration here returned has to be tolerated.
    Mirrox::Config::RemoveOnInitialized(12345);
}

TEST_F(QuillTest, MatchingEventsRefreshOnceFiveSecondsAfterTheLastOne) {
    server.Answer(200, variantry_test::GoodAnswer()); // predicates "ads:*" and "level_complete"
    StartKit();
    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(Mirrox::Config::VARIANTRY_ID().Value(), R"(["v1"])");
    EXPECT_EQ(Mirrox::Config::SegmentationIdentifiers().PlayerSegmentsId, "01");

    // With frames of one second, this event comes at 0 s and level_complete at 3 s. At 7 s just 4
    // s have passed since the later one, so nothing is sent yet, though a wait counted from the
    // first event would have ended at 5 s. Two more frames make it 6 s and the refresh goes out.
    Analytics::RewardedAdSuggested("shop");
    RunFrames(3, 1.0f);
    Analytics::DesignEvent("level_complete");
    Analytics::DesignEvent("unrelated");
    RunFrames(4, 1.0f);
    EXPECT_EQ(server.Bodies().size(), 1u);
    RunFrames(2, 1.0f);
    // The request travels over a real connection, so its arrival is awaited in real time and not
    // in simulated frames.
    ASSERT_TRUE(RunUntilReal([&] { return server.Bodies().size() == 2; }));
    // Ten more seconds without an event show that the refresh does not repeat.
    RunFrames(10, 1.0f);
    EXPECT_EQ(server.Bodies().size(), 2u);
}

TEST_F(QuillTest, AnalyticsCallsReachTheBackEndAndTheListeners) {
    std::vector<std::string> tracked;
    AnalyticsEventTracker::EventTracked().Add(
        [&](const AnalyticsEvent& event) { tracked.push_back(event.EventCategory + ":" + event.EventName); });
    Analytics::LevelStarted(4);
    EXPECT_EQ(Analytics::CurrentLevelId(), 4);
    // Takes no level id: the completion belongs to the level that LevelStarted made current.
    Analytics::LevelCompleted();
    Analytics::DesignEvent("Shop:Open");
    Analytics::TutorialStepStarted(2);
    Analytics::TutorialStepCompleted();
    EXPECT_EQ(tracked, (std::vector<std::string>{"progression:level_started", "progression:level_completed",
                                                 "design:Shop:Open", "tutorial:tutorial_step_started",
                                                 "tutorial:tutorial_step_completed"}));
    // Asserted, not just expected, because the next line indexes into the list.
    ASSERT_EQ(engine::AnalyticsService::ProgressionEvents().size(), 2u);
    EXPECT_EQ(engine::AnalyticsService::ProgressionEvents()[0].progression01, "level_4");
    EXPECT_EQ(engine::AnalyticsService::DesignEvents()[0].name, "Shop:Open");
    // The listener holds a reference to the local vector, so it must not stay with the static
    // tracker once this test has returned.
    AnalyticsEventTracker::Reset();
}

TEST_F(QuillTest, LevelAndTutorialTimesOutliveTheSession) {
    // A copy, because AdvanceWallClock moves wallClock itself; the offsets below count from this
    // moment.
    const engine::DateTime start = wallClock;
    Analytics::LevelStarted(4);
    AdvanceWallClock(30);
    Analytics::TutorialStepStarted(2);
    AdvanceWallClock(5);
    Analytics::TutorialStepCompleted();
    Analytics::Reset(); // what a new session sees

    // Read from the stored record after the reset, so the times can no longer come from memory:
    // the step started at 30 s and ended 5 s later, at 35 s.
    AnalyticsRecord record = AnalyticsRecord::Load();
    EXPECT_EQ(record.LevelId, 4);
    EXPECT_EQ(record.LevelStartTime, start);
    EXPECT_EQ(record.TutorialStep, 2);
    EXPECT_EQ(record.TutorialStepStartTime, start.AddSeconds(30));
    EXPECT_EQ(record.TutorialStepCompletionTime, start.AddSeconds(35));

    AdvanceWallClock(10);
    // 30 + 5 + 10 puts this start at 45 s. The earlier completion time has to be cleared, or step
    // 3 would look finished before it began.
    Analytics::TutorialStepStarted(3); // a new step is open again, the level stays
    record = AnalyticsRecord::Load();
    EXPECT_EQ(record.LevelStartTime, start);
    EXPECT_EQ(record.TutorialStepStartTime, start.AddSeconds(45));
    EXPECT_EQ(record.TutorialStepCompletionTime, std::nullopt);
}

TEST_F(QuillTest, AnUnreadableAnalyticsRecordIsLoggedAndReplaced) {
    engine::Prefs::SetString("com.tarvikgames.analytics.record", "{broken");
    Analytics::LevelStarted(6);
    EXPECT_EQ(log.CountContaining("The stored analytics record does not read and is started afresh: "), 1);
    const AnalyticsRecord record = AnalyticsRecord::Load();
    EXPECT_EQ(record.LevelId, 6);
    EXPECT_EQ(record.LevelStartTime, wallClock);
    // The fresh record holds just what LevelStarted wrote; no tutorial step has been started.
    EXPECT_EQ(record.TutorialStepStartTime, std::nullopt);
}

TEST_F(QuillTest, UserPropertiesAreACopyAndThereIsNoImpressionId) {
    Analytics::SetUserProperty("zeta", "1");
    std::map<std::string, std::string> properties = Analytics::GetUserProperties();
    // Changes the caller's map alone, so a second read must still show zeta and nothing else.
    properties["alpha"] = "2";
    EXPECT_EQ(Analytics::GetUserProperties(), (std::map<std::string, std::string>{{"zeta", "1"}}));
    EXPECT_EQ(Analytics::GetCurrentImpressionIdFor("rubble-banner-main"), std::nullopt);
    EXPECT_EQ(Identifiers::TarvikGamesId(), Identifiers::GetUserId());
    EXPECT_EQ(Identifiers::TarvikGamesId().size(), 32u);
}

} // namespace
} // namespace quill_test
