#include <time.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/core/ExceptionText.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/Config.h"
#include "kit/quill/DynamicVariable.h"
#include "tests/kit/quill/QuillTestSupport.h"

// The live-operations server and the disk are outside input: whatever they hold, the game starts, keeps
// its last good configuration and never crashes.

namespace quill_test {
namespace {

using namespace TarvikGames;
using Mirrox::DynamicVariable;
using Tarvik::Sdk::Variantry::VariantryService;

// The most main-thread time the kit may take in one frame: three frames at 60 Hz.
constexpr double kMaxMainThreadMsPerFrame = 50.0;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

using Tarvik::Sdk::Foundation::kMaxErrorTextLength;
// Room for the kit's own words around an outside text in a log line or an event.
constexpr size_t kErrorTextFrame = 128;

class HostileServerTest : public QuillTest {
protected:
    HostileServerTest() { UseFreshService(); }

    // A service as a new process would make it. Its attempts may take long: a 50 MB answer takes a
    // while to start arriving from a server under the sanitizers.
    void UseFreshService() {
        Tarvik::Sdk::Variantry::LiveOpsClientConfig config = ClientConfig(server.Host());
        config.SingleRequestTimeout = engine::TimeSpan::FromSeconds(30);
        VariantryService::SetInstance(std::make_shared<VariantryService>(
            Tarvik::Sdk::Logging::LoggerFactory::Create("Tarvik.Sdk.Variantry.VariantryService"), config));
    }
    // Lets go of the kit and gives the next start a fresh service.
    void Restart() {
        TarvikQuill::Shutdown();
        UseFreshService();
    }
    // The kit started and initialised; gives the most processor time the main thread spent in the start
    // call or in one frame. Processor time, not wall time: other programs on the machine do not count.
    double StartKitMeasured() {
        double busiest = 0;
        const double before = ThreadCpuMs();
        TarvikQuill::Start();
        busiest = ThreadCpuMs() - before;
        busiest = std::max(busiest, RunMeasured([] { return TarvikQuill::Bridge().IsInitialized(); }));
        EXPECT_TRUE(TarvikQuill::Bridge().IsInitialized());
        return busiest;
    }
    // Runs frames until the condition holds (30 s at most); the most main-thread processor time of a frame.
    double RunMeasured(const std::function<bool()>& condition) {
        double busiest = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            const double before = ThreadCpuMs();
            RunFrames(1);
            busiest = std::max(busiest, ThreadCpuMs() - before);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return busiest;
    }
    void WriteCache(const std::string& text) {
        std::filesystem::create_directories(CacheFile().parent_path());
        std::ofstream(CacheFile(), std::ios::binary) << text;
    }
    std::string ReadCache() {
        std::ifstream file(CacheFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Real seconds of frames, one a second, with a short real pause in each so that fetches get on.
    void RunSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            RunFrames(1, 1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
};

const std::string kGoodCache =
    R"({"VariantIds": ["v1"], "SegmentNames": [], "SegmentBitArray": "", "SegmentationEventPredicates": [],
        "ConfigHash": "good", "Config": {"I_LEVEL_ORDER": 7}})";

TEST_F(HostileServerTest, HostileAnswersKeepTheLastGoodConfiguration) {
    std::string manyNumbers = "[1";
    manyNumbers.reserve(50'000'002);
    while (manyNumbers.size() < 50'000'000) {
        manyNumbers += ",1";
    }
    manyNumbers += "]";
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"nesting 100,000 levels", 200,
         ConfigAnswer("deep", variantry_test::NestedArrays(variantry_test::kHostileDepth))},
        {"400,000 members", 200, ConfigAnswer("wide", variantry_test::ManyMembers(400000))},
        {"50 MB of small numbers", 200, ConfigAnswer("big", R"({"a": )" + manyNumbers + "}")},
        {"a config without a hash", 200, R"({"config": {}})"},
        {"an empty hash", 200, ConfigAnswer("", R"({"I_LEVEL_ORDER": 1})")},
        {"an error with a 50 MB body", 500, std::move(manyNumbers)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCache(kGoodCache);
        log.Clear();
        std::vector<Tarvik::Sdk::Configuration::Json> completed;
        AnalyticsEventTracker::EventTracked().Add([&](const AnalyticsEvent& event) {
            if (event.EventName == "liveops_request_completed") {
                completed.push_back(event.Parameters["error"]);
            }
        });
        const size_t sent = server.Bodies().size();
        server.Answer(c.status, c.body);

        double busiest = StartKitMeasured();
        busiest = std::max(busiest, RunMeasured([&] { return !completed.empty(); }));

        EXPECT_EQ(server.Bodies().size(), sent + 1);
        EXPECT_EQ(DynamicVariable<int>::Get("I_LEVEL_ORDER", -1), 7);
        EXPECT_EQ(Mirrox::Config::SegmentationIdentifiers().ConfigHash, "good");
        EXPECT_EQ(ReadCache(), kGoodCache);
        EXPECT_LT(busiest, kMaxMainThreadMsPerFrame);
        RecordProperty(std::string("busiest_frame_ms_") + std::to_string(&c - cases),
                       std::to_string(busiest));
        // Error texts carried into the analytics event and the log are short, whatever the server sent.
        ASSERT_EQ(completed.size(), 1u);
        if (completed[0].is_string()) {
            EXPECT_LE(completed[0].get<std::string>().size(), kMaxErrorTextLength + kErrorTextFrame);
        }
        for (const testing_support::LogLine& line : log.Lines()) {
            EXPECT_LE(line.text.size(), kMaxErrorTextLength + kErrorTextFrame) << line.text.substr(0, 80);
        }
        Restart();
    }
}

TEST_F(HostileServerTest, UnusableCachesAreSetAsideAndTheDefaultResponseServes) {
    struct Case {
        const char* name;
        std::string cache;
    };
    const Case cases[] = {
        {"nesting 100,000 levels", R"({"ConfigHash": "deep", "Config": {"a": )" +
                                       variantry_test::NestedArrays(variantry_test::kHostileDepth) + "}}"},
        {"50 MB", R"({"ConfigHash": "big", "Config": {"a": ")" + std::string(50'000'000, 'x') + R"("}})"},
        {"no members", "{}"},
        {"null", "null"},
        {"an empty hash", R"({"ConfigHash": "", "Config": {"I_IS_INTERVAL": 1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCache(c.cache);
        // The server answers nothing usable either.
        server.Answer(200, R"({"config": {}})");

        const double busiest = StartKitMeasured();

        EXPECT_EQ(DynamicVariable<int>::Get("I_IS_INTERVAL", 0), 90);
        EXPECT_EQ(Mirrox::Config::SegmentationIdentifiers().ConfigHash, "default");
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
        EXPECT_TRUE(std::filesystem::exists(CacheFile().string() + ".rejected"));
        EXPECT_LT(busiest, kMaxMainThreadMsPerFrame);
        Restart();
    }
}

TEST_F(HostileServerTest, KitEventsNeverRefreshAndRefreshesComeAtMostOnceAMinute) {
    server.Answer(200, R"({"config": {"config_hash": "h", "segmentation": {"segmentation_event_names": ["*"]},
        "conf": {}}})");
    StartKit();
    ASSERT_EQ(server.Bodies().size(), 1u);

    // One game event refreshes once; the kit's own request-completed events match "*" too, but never ask
    // for a refresh, or every refresh would ask for the next.
    Analytics::DesignEvent("tick");
    RunSeconds(150);
    ASSERT_EQ(server.Bodies().size(), 2u);

    // A game event every 6 s would refresh every 6 s; a minute must pass between refreshes.
    for (int second = 0; second < 180; second += 6) {
        Analytics::DesignEvent("tick");
        RunSeconds(6);
    }
    const size_t refreshes = server.Bodies().size() - 2;
    EXPECT_GE(refreshes, 2u);
    EXPECT_LE(refreshes, 3u);
}

} // namespace
} // namespace quill_test
