/*
 * Runs the live-configuration service against a local HTTP server and checks what it requests,
 * publishes, caches and logs. MakeService hooks the two update events to counters in the fixture,
 * server.Answer sets the reply, and Await runs engine frames until a task is done; the test then
 * reads the service, the recorded request bodies, the cache file or the log. A reply stays in
 * force until the next Answer, so it has to be set before the fetch that needs it. Counters and
 * recorded bodies add up over the whole test, even across several services.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "kit/core/LoggerFactory.h"
#include "kit/variantry/VariantryService.h"
#include "tests/kit/variantry/VariantryTestSupport.h"

namespace variantry_test {
namespace {

using namespace Tarvik::Sdk::Variantry;

class VariantryServiceTest : public VariantryTest {
protected:
    // The handlers are added before the service is handed out, so the publication made by
    // Initialize is counted too. They capture the fixture, which means that two services made in
    // one test raise the same counters.
    std::shared_ptr<VariantryService> MakeService(const std::string& host) {
        auto made = std::make_shared<VariantryService>(
            Tarvik::Sdk::Logging::LoggerFactory::Create("Tarvik.Sdk.Variantry.VariantryService"),
            ClientConfig(host));
        made->ConfigUpdated().Add([this] { ++configUpdates; });
        made->SegmentationInfoUpdated().Add([this] { ++segmentationUpdates; });
        return made;
    }
    // A task that ends in an exception also counts as completed, so this waits for the end and not
    // for success. A failed ASSERT returns from this helper only; the calling test goes on.
    void Await(const engine::Task<>& task) {
        ASSERT_TRUE(RunUntilReal([&] { return task.IsCompleted(); }));
    }
    // Needs at least one request to have arrived, since back() on an empty list is undefined.
    Json LastBody() { return Json::parse(server.Bodies().back()); }
    // Starts a service whose packaged default response holds the text, and expects its start to fail.
    void ExpectInitializationFailsWithDefault(const std::string& text);

    int configUpdates = 0;
    int segmentationUpdates = 0;
};

TEST_F(VariantryServiceTest, StartsFromTheDefaultResponseThenPublishesAndCachesTheServerAnswer) {
    auto service = MakeService(server.Host());
    Await(service->Initialize("token"));
    EXPECT_EQ(service->Config().Hash, "default");
    EXPECT_EQ(service->Config().Parameters["I_LEVEL_ORDER"], 0);
    EXPECT_EQ(configUpdates, 1);
    EXPECT_EQ(segmentationUpdates, 0); // the default's empty lists equal the empty start

    server.Answer(200, GoodAnswer());
    Await(service->FetchConfig("user-1"));
    const Json body = LastBody();
    // The request carries the service's state: "ch" is the hash in use, "di" the argument of
    // FetchConfig and "ti" the argument given earlier to Initialize.
    EXPECT_EQ(body["ch"], "default");
    EXPECT_EQ(body["di"], "user-1");
    EXPECT_EQ(body["ti"], "token");
    EXPECT_EQ(body["attrs"], Json::object());
    EXPECT_TRUE(body["env"].is_null());
    EXPECT_EQ(service->Config().Hash, "hash-2");
    EXPECT_EQ(configUpdates, 2);
    EXPECT_EQ(segmentationUpdates, 1);
    EXPECT_EQ(service->SegmentationInfo().VariantIds(), std::vector<std::string>{"v1"});
    // GoodAnswer lists three event names, but "a:b:c" has two colons and does not parse, which
    // leaves two.
    EXPECT_EQ(service->SegmentationInfo().SegmentationEventPredicates().size(), 2u);
    EXPECT_TRUE(service->IsSynchronized());
    // Read straight after the fetch without running more frames, so the cache must be written
    // before the task of FetchConfig completes.
    std::ifstream cached(CacheFile());
    ASSERT_TRUE(cached);
    EXPECT_EQ(VariantryResponseData::FromJson(Json::parse(cached)).ConfigHash, "hash-2");

    // A new start reads the cache instead of the default response.
    auto restarted = MakeService(server.Host());
    Await(restarted->Initialize("token"));
    EXPECT_EQ(restarted->Config().Hash, "hash-2");
}

TEST_F(VariantryServiceTest, SameHashRaisesNoConfigUpdateAndEmptyConfKeepsTheParameters) {
    auto service = MakeService(server.Host());
    server.Answer(200, GoodAnswer("h"));
    Await(service->FetchConfig("u"));
    ASSERT_EQ(configUpdates, 1);

    // The hash alone decides whether parameters are published, while the segmentation is compared
    // by content. This answer repeats "h", so configUpdates stays 1 and I_LEVEL_ORDER stays 3 in
    // spite of the 7 sent; the new id "v9" still raises segmentationUpdates from 1 to 2.
    server.Answer(200,
                  R"({"config": {"variant_ids": ["v9"], "config_hash": "h", "conf": {"I_LEVEL_ORDER": 7}}})");
    Await(service->FetchConfig("u"));
    EXPECT_EQ(configUpdates, 1);
    EXPECT_EQ(segmentationUpdates, 2);
    EXPECT_EQ(service->Config().Parameters["I_LEVEL_ORDER"], 3);

    // An empty "conf" takes the parameters of the last answer, which were not published under the old hash.
    server.Answer(200, R"({"config": {"config_hash": "h2", "conf": {}}})");
    Await(service->FetchConfig("u"));
    EXPECT_EQ(service->Config().Hash, "h2");
    EXPECT_EQ(service->Config().Parameters["I_LEVEL_ORDER"], 7);
    // A missing segmentation counts as empty lists.
    EXPECT_TRUE(service->SegmentationInfo().VariantIds().empty());
}

TEST_F(VariantryServiceTest, FailedFetchesAreLoggedAndLeaveTheConfiguration) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        double delay;
        std::string logged;
    };
    const Case cases[] = {
        {"answer without config", 200, R"({"warnings": []})", 0,
         "The live-operations answer carried no config; the previous one stays."},
        {"server error", 500, R"({"status": "s", "message": "m"})", 0, "Failed to fetch config. "},
        {"every attempt times out", 200, GoodAnswer(), 0.6, "Failed to fetch config due to network error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh service for each case, first brought into a synchronized state with the hash
        // "before", so the checks below can see that state being lost or kept.
        auto service = MakeService(server.Host());
        server.Answer(200, GoodAnswer("before"));
        Await(service->FetchConfig("u"));
        ASSERT_TRUE(service->IsSynchronized());
        // Deletes the cache written by the successful fetch; a file found at the end could then
        // come only from the failed one.
        std::filesystem::remove(CacheFile());
        log.Clear();

        server.Answer(c.status, c.body, c.delay);
        Await(service->FetchConfig("u"));
        EXPECT_FALSE(service->IsSynchronized());
        EXPECT_EQ(service->Config().Hash, "before");
        EXPECT_EQ(log.CountContaining(c.logged), 1);
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    }
}

TEST_F(VariantryServiceTest, AttributesPushedBeforeTheFirstFetchGoWithIt) {
    auto service = MakeService(server.Host());
    server.Answer(200, GoodAnswer());
    // Before the first fetch a push only stores the attributes and completes without a request.
    // The fetch sends them once, and the fetch after it sends an empty object.
    Await(service->PushAttributes("u", {{"age", 30}}));
    EXPECT_TRUE(server.Bodies().empty());

    Await(service->FetchConfig("u"));
    EXPECT_EQ(LastBody()["attrs"], (Json{{"age", 30}}));
    Await(service->FetchConfig("u"));
    EXPECT_EQ(LastBody()["attrs"], Json::object());

    Await(service->PushAttributes("u", {{"level", 4}}));
    // Once a fetch has been made, a push sends a request of its own: two fetches and one push make
    // three bodies.
    EXPECT_EQ(server.Bodies().size(), 3u);
    EXPECT_EQ(LastBody()["attrs"], (Json{{"level", 4}}));
}

TEST_F(VariantryServiceTest, AttributesPushedDuringTheFirstRequestAreSentAfterIt) {
    auto service = MakeService(server.Host());
    // The delay keeps the first request open while the second push is made. It stays below the 0.3
    // s time-out of ClientConfig, so no retry should add a third body.
    server.Answer(200, GoodAnswer(), 0.1);
    Await(service->PushAttributes("u", {{"age", 30}}));
    const engine::Task<> fetch = service->FetchConfig("u");
    Await(service->PushAttributes("u", {{"age", 31}}));
    Await(fetch);
    // The follow-up request belongs to neither awaited task, so its arrival at the server is what
    // the test waits for.
    ASSERT_TRUE(RunUntilReal([&] { return server.Bodies().size() == 2; }));
    EXPECT_EQ(Json::parse(server.Bodies()[0])["attrs"], (Json{{"age", 30}}));
    EXPECT_EQ(Json::parse(server.Bodies()[1])["attrs"], (Json{{"age", 31}}));
}

TEST_F(VariantryServiceTest, WithoutCacheOrDefaultNothingIsPublished) {
    const std::filesystem::path packaged = engine::Application::PackagedFolder();
    // This folder is never created, so there is no packaged default to read. The setting is shared
    // by the process and is put back as soon as Initialize has ended.
    engine::Application::SetPackagedFolder(folder / "no-assets");
    auto service = MakeService(server.Host());
    Await(service->Initialize("token"));
    engine::Application::SetPackagedFolder(packaged);
    EXPECT_EQ(configUpdates, 0);
    EXPECT_EQ(service->Config().Hash, "");

    server.Answer(200, GoodAnswer());
    Await(service->FetchConfig("u"));
    // Without a published configuration the request sends null, although Config().Hash reads as an
    // empty string.
    EXPECT_TRUE(LastBody()["ch"].is_null());
}

TEST_F(VariantryServiceTest, WithoutAHostNothingIsRequestedAndThatIsSaidOnce) {
    auto service = MakeService("");
    Await(service->Initialize("token"));
    for (int fetch = 0; fetch < 2; ++fetch) {
        // No frame runs between the call and the check, so without a host the returned task must
        // already be complete. The message is counted once over Initialize, two fetches and a
        // push.
        EXPECT_TRUE(service->FetchConfig("u").IsCompleted());
    }
    EXPECT_TRUE(service->PushAttributes("u", {{"age", 30}}).IsCompleted());
    EXPECT_EQ(log.CountContaining("server not configured"), 1);
    EXPECT_EQ(service->Config().Hash, "default");
    EXPECT_FALSE(service->IsSynchronized());
}

TEST_F(VariantryServiceTest, QuittingDuringAFetchLogsNoFailure) {
    LiveOpsClientConfig config = ClientConfig(testing_support::LiveOpsServer::ClosedPortHost());
    // An empty RetryWait replaces the recording one of ClientConfig, which returns at once and
    // would let the attempts run out before the cancellation.
    config.RetryWait = {}; // really wait between attempts, as a device does
    auto service = std::make_shared<VariantryService>(
        Tarvik::Sdk::Logging::LoggerFactory::Create("Tarvik.Sdk.Variantry.VariantryService"), config);
    service->FetchConfig("u");
    // The first attempt is refused at once; the request then waits for its retry.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Cancelling comes before the engine goes, the order of a normal quit. The request ends
    // unfinished, and the checks below demand that this is not logged as an error or exception.
    service->CancelRequests();
    engine.reset();
    EXPECT_EQ(log.CountAt(engine::LogLevel::Exception), 0);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(VariantryServiceTest, UnreadableDefaultResponseFailsInitialization) {
    for (const std::string& text : {std::string("{broken"), R"({"ConfigHash": "d", "Config": {"a": )" +
                                                                NestedArrays(kHostileDepth) + "}}"}) {
        ExpectInitializationFailsWithDefault(text);
    }
}

// Initialize has to be awaited twice: Await runs the frames until the task ends, and the coroutine
// below then awaits the finished task to bring out its exception.
void VariantryServiceTest::ExpectInitializationFailsWithDefault(const std::string& text) {
    // The nested text is over 200000 characters long, so only its start goes into the trace.
    SCOPED_TRACE(text.substr(0, 40));
    const std::filesystem::path packaged = engine::Application::PackagedFolder();
    std::filesystem::create_directories(folder / "bad-assets" / "Variantry");
    std::ofstream(folder / "bad-assets" / "Variantry" / "default-response-data.json") << text;
    engine::Application::SetPackagedFolder(folder / "bad-assets");
    auto service = MakeService(server.Host());
    const engine::Task<> initialized = service->Initialize("token");
    Await(initialized);
    engine::Application::SetPackagedFolder(packaged);
    bool failed = false;
    // The lambda captures nothing and takes its data as parameters, because the closure is gone
    // after this statement while parameters live in the coroutine's frame. No frame runs before
    // `failed` is read, so this relies on the task being complete already.
    [](engine::Task<> task, bool& failed) -> engine::Task<> {
        try {
            co_await task;
        } catch (const std::exception&) {
            failed = true;
        }
    }(initialized, failed);
    EXPECT_TRUE(failed);
}

} // namespace
} // namespace variantry_test
