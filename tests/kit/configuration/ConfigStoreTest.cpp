/*
 * Tests the configuration service from catalogue text through patch sources to the handles readers
 * hold. Start builds and initialises a service, which runs a first patch pass;
 * RequestCatalogUpdate starts a later one if the sources' ids have changed. A pass changes the
 * catalogue and notifies handles, but a handle shows the new record only after UpdateConfig,
 * whereas GetConfig reads the current state. The tests steer this by changing a source's guid,
 * operations, deferral or failure between passes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/configuration/ConfigService.h"
#include "kit/configuration/PatchingConfig.h"
#include "tests/kit/configuration/TestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace config_test;
using cfg::Json;

class ConfigStoreTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestRecords(); }

    // Initialises a store; a source that holds its patch back keeps initialisation open.
    std::shared_ptr<cfg::ConfigService> Start(const char* catalog,
                                              std::vector<cfg::PatchSourceEntry> sources = {}) {
        auto service = std::make_shared<cfg::ConfigService>(std::make_shared<TextCatalogProvider>(catalog),
                                                            std::move(sources));
        // The callback writes into the fixture, which outlives the services held by the test
        // bodies.
        service->Initialize([this](std::exception_ptr e) {
            initError = e;
            initFinished = true;
        });
        // This holds even while a deferred source keeps the first pass, and with it the callback,
        // waiting.
        EXPECT_TRUE(service->IsInitialized());
        return service;
    }

    testing_support::LogCapture log;
    bool initFinished = false;
    std::exception_ptr initError;
};

TEST_F(ConfigStoreTest, AHandleKeepsItsRecordUntilItsReaderAdoptsTheUpdate) {
    auto source = std::make_shared<TestPatchSource>();
    source->deferred = true; // the first pass waits, so the handle is taken before it ends
    source->Set("test-sample", "Attempts", 9);
    auto service = Start(R"({"test-sample": {"Attempts": 4}})", {Entry(source, "Tests.Sources.First")});
    auto handle = service->GetHandle<SampleRecord>();
    int raised = 0;
    handle->UpdateAvailable().Add([&] { ++raised; });

    EXPECT_FALSE(initFinished);
    source->Complete();

    EXPECT_TRUE(initFinished);
    EXPECT_FALSE(initError);
    EXPECT_EQ(raised, 1);
    // The pass has put 9 into the catalogue, yet the handle keeps 4 until its reader calls
    // UpdateConfig, so a reader's record does not change while it is in use.
    EXPECT_EQ(handle->Config()->Attempts, 4);
    handle->UpdateConfig();
    EXPECT_EQ(handle->Config()->Attempts, 9);
    EXPECT_EQ(service->GetConfig<SampleRecord>()->Attempts, 9);
}

TEST_F(ConfigStoreTest, HandlesOfOneClassShareTheNotifiedRecordAndDroppedHandlesAreForgotten) {
    auto source = std::make_shared<TestPatchSource>();
    auto service = Start(R"({})", {Entry(source, "Tests.Sources.First")});
    auto first = service->GetHandle<SampleRecord>();
    auto second = service->GetHandle<SampleRecord>();
    EXPECT_NE(first->Config(), second->Config()); // each starts with its own record
    EXPECT_EQ(first->Config()->Name, second->Config()->Name);

    // The returned temporary is the only owner here and ends with this statement. The pass below
    // then runs after a handle has been dropped.
    std::weak_ptr<cfg::IConfigHandle<SampleRecord>> dropped = service->GetHandle<SampleRecord>();
    EXPECT_TRUE(dropped.expired()); // the store holds handles weakly

    // A pass starts only when the ids differ from those already applied, so without the new guid
    // the operation below would not be read.
    source->guid = "guid-2";
    source->Set("test-sample", "Name", "patched");
    service->RequestCatalogUpdate();
    first->UpdateConfig();
    second->UpdateConfig();
    // Both adopt the one record built for the notification, so the pointers are equal now where
    // they differed before.
    EXPECT_EQ(first->Config(), second->Config());
    EXPECT_EQ(first->Config()->Name, "patched");
}

TEST_F(ConfigStoreTest, OnlyTheFirstClassOfAnIdFollowsPatchesAndIdsWithoutHandlesReadNothing) {
    auto source = std::make_shared<TestPatchSource>();
    auto service = Start(R"({})", {Entry(source, "Tests.Sources.First")});
    // The order of these two calls matters: both classes read the same config id, and the one
    // asked for first follows its patches.
    auto sample = service->GetHandle<SampleRecord>();
    auto shared = service->GetHandle<SharedIdRecord>();
    int sampleUpdates = 0, sharedUpdates = 0;
    sample->UpdateAvailable().Add([&] { ++sampleUpdates; });
    shared->UpdateAvailable().Add([&] { ++sharedUpdates; });

    source->guid = "guid-2";
    source->Set("test-sample", "Attempts", 5);
    source->Set("test-unclaimed", "Anything", 1);
    service->RequestCatalogUpdate();

    EXPECT_EQ(sampleUpdates, 1);
    EXPECT_EQ(sharedUpdates, 0);
    // The patch lands in the catalogue though no handle asks for that id, and nothing is logged
    // about it.
    EXPECT_EQ(service->Catalog().CatalogJson()["test-unclaimed"].dump(), R"({"Anything":1})");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ConfigStoreTest, AThrowingSubscriberIsLoggedAndOtherHandlesAreStillTold) {
    auto source = std::make_shared<TestPatchSource>();
    auto service = Start(R"({})", {Entry(source, "Tests.Sources.First")});
    auto older = service->GetHandle<SampleRecord>();
    auto newer = service->GetHandle<SampleRecord>();
    int olderCalls = 0, laterSubscriberCalls = 0;
    older->UpdateAvailable().Add([&] { ++olderCalls; });
    // The exception ends the raise for this handle only: the subscriber added after it is not
    // called, while the older handle raises its own event.
    newer->UpdateAvailable().Add([] { throw std::runtime_error("reader broke"); });
    newer->UpdateAvailable().Add([&] { ++laterSubscriberCalls; });

    source->guid = "guid-2";
    source->Set("test-sample", "Attempts", 5);
    service->RequestCatalogUpdate();

    EXPECT_EQ(olderCalls, 1);
    EXPECT_EQ(laterSubscriberCalls, 0);
    EXPECT_EQ(log.Count("reader broke"), 1);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Exception), 1);
}

TEST_F(ConfigStoreTest, ARecordOfTheWrongClassIsRefused) {
    cfg::ConfigHandle<SampleRecord> handle(std::make_shared<const SampleRecord>());
    // The handle checks the class of what it is given: a record of another class and an empty
    // value are both refused, each with one log entry, and no update is left pending.
    handle.NotifyConfigChange(std::make_shared<const OtherRecord>());
    handle.NotifyConfigChange(std::any());
    EXPECT_TRUE(handle.IsUpToDate());
    EXPECT_EQ(log.Count("Failed to notify config change.\nExpected a record of Tests.SampleRecord."), 2);
}

TEST_F(ConfigStoreTest, PatchesApplyByPriorityWithTiesInSourceOrder) {
    struct Case {
        const char* name;
        int firstPriority, secondPriority, thirdPriority;
        const char* patching;
        int expected;
    };
    // Sources apply from the lowest priority to the highest, and each writes its own number, 1 to
    // 3, to Attempts, so the value left names the one applied last. With UseAllPatchSources off,
    // the place in the list replaces the priority: Third 0, First 1, Second 2 leaves 2. Unlisted
    // sources get -1, so with only First listed the others go before it and 1 remains; with an
    // empty list all three tie at -1 and the third wins.
    const Case cases[] = {
        {"higher priority wins", 10, 5, 0, R"({})", 1},
        {"lower priority applies first", 5, 10, 0, R"({})", 2},
        {"a tie goes to the later source", 7, 7, 7, R"({})", 3},
        {"listed sources by their place", 0, 0, 0,
         R"({"UseAllPatchSources": false,
             "IncludedPatchSources": ["Tests.Sources.Third", "Tests.Sources.First", "Tests.Sources.Second"]})",
         2},
        {"unlisted sources go first", 0, 0, 0,
         R"({"UseAllPatchSources": false, "IncludedPatchSources": ["Tests.Sources.First"]})", 1},
        {"with an empty list all apply at -1", 0, 0, 0, R"({"UseAllPatchSources": false})", 3},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<TestPatchSource>> sources;
        const int priorities[] = {c.firstPriority, c.secondPriority, c.thirdPriority};
        for (int i = 0; i < 3; ++i) {
            auto source = std::make_shared<TestPatchSource>();
            source->priority = priorities[i];
            source->guid = "guid-" + std::to_string(i);
            source->Set("test-sample", "Attempts", i + 1);
            sources.push_back(source);
        }
        const std::string catalog = std::string(R"({"sdk-config-patching": )") + c.patching + "}";
        auto service = Start(catalog.c_str(), {Entry(sources[0], "Tests.Sources.First"),
                                               Entry(sources[1], "Tests.Sources.Second"),
                                               Entry(sources[2], "Tests.Sources.Third")});
        EXPECT_EQ(service->GetConfig<SampleRecord>()->Attempts, c.expected) << c.name;
    }
}

TEST_F(ConfigStoreTest, FailedOperationsAreLoggedAndSkipped) {
    auto source = std::make_shared<TestPatchSource>();
    // Three operations must fail: an indexed path, an entry that is the number 3 instead of an
    // object, and a value carrying a type name. The one for test-other must still apply.
    source->Set("test-sample", "Items[0]", 5);
    source->Set("test-number", "a", 1);
    source->Set("test-sample", "Nested", Json::parse(R"({"$type": "Evil.Class, Evil"})"));
    source->Set("test-other", "Value", 6);
    auto service =
        Start(R"({"test-number": 3, "test-sample": {"Items": [1]}})", {Entry(source, "Tests.Sources.First")});

    EXPECT_EQ(service->GetConfig<OtherRecord>()->Value, 6);
    // The entry is unchanged, so a refused operation leaves no partial write such as an empty
    // Nested behind.
    EXPECT_EQ(service->Catalog().CatalogJson()["test-sample"].dump(), R"({"Items":[1]})");
    ASSERT_EQ(log.CountAt(engine::LogLevel::Error), 3);
    EXPECT_EQ(log.Lines()[0].text,
              "Failed to apply patch operation 'MergePatchOperation'\nConfig Id: test-sample\n"
              "Source: First\nFailed to apply merge operation.\nConfigId: 'test-sample'\n"
              "Path: 'Items[0]'\n ---> Path contains index which is not supported.");
    EXPECT_EQ(log.CountContaining(
                  "Config Id: test-number\nSource: First\nThe catalogue entry 'test-number' is not"),
              1);
    EXPECT_EQ(log.CountContaining("type names are not accepted from patches."), 1);
}

TEST_F(ConfigStoreTest, AFailingSourceFailsThePassAndNothingIsApplied) {
    auto failing = std::make_shared<TestPatchSource>();
    auto working = std::make_shared<TestPatchSource>();
    working->Set("test-other", "Value", 2);
    auto service =
        Start(R"({})", {Entry(working, "Tests.Sources.First"), Entry(failing, "Tests.Sources.Second")});
    // The first pass has applied the value 2. Now one source fails while the other offers 3;
    // although the working source is listed first, its 3 must not appear, since a pass applies
    // either what all its sources deliver or nothing.
    failing->fail = true;
    failing->guid = "guid-2";
    working->operations.clear();
    working->Set("test-other", "Value", 3);
    service->RequestCatalogUpdate();

    EXPECT_EQ(service->GetConfig<OtherRecord>()->Value, 2);
    EXPECT_EQ(log.Count("Error updating catalog: source down"), 1);
    // The applied ids stayed as before, so the same ids are still new.
    EXPECT_TRUE(service->Catalog().AreNewPatchesAvailable());
}

TEST_F(ConfigStoreTest, ARequestDuringAPassIsCheckedAgainWhenItEnds) {
    auto source = std::make_shared<TestPatchSource>();
    auto service = Start(R"({})", {Entry(source, "Tests.Sources.First")});
    int updates = 0;
    service->CatalogUpdated().Add([&] { ++updates; });

    source->deferred = true;
    source->guid = "guid-2";
    service->RequestCatalogUpdate(); // the pass reads and waits
    source->operations.clear();
    source->Set("test-other", "Value", 7);
    source->guid = "guid-3";
    service->RequestCatalogUpdate(); // arrives while the pass still runs
    source->Complete();              // ends the first pass, which starts the second
    // The source is still deferred, so the second pass waits as well and needs its own Complete.
    ASSERT_TRUE(source->pending);
    source->Complete();

    // One read belongs to Start, one to the first request and one to the pass for guid-3. The
    // counter was subscribed after Start, so it shows only the last two passes.
    EXPECT_EQ(source->reads, 3);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(service->GetConfig<OtherRecord>()->Value, 7);

    // The same ids again start no pass.
    service->RequestCatalogUpdate();
    EXPECT_EQ(source->reads, 3);
}

TEST_F(ConfigStoreTest, CatalogueTextAndEntries) {
    struct Case {
        std::optional<std::string> text;
        bool initialises;
    };
    // Absent text initialises like an empty catalogue; broken text, or a root that is not an
    // object, fails. The last text is balanced JSON nested 100000 levels deep, which has to end in
    // a reported error too.
    const Case cases[] = {
        {std::nullopt, true},
        {"", true},
        {"{}", true},
        {"[1]", false},
        {"{broken", false},
        {R"({"test-sample": )" + std::string(100000, '[') + std::string(100000, ']') + "}", false}};
    for (const Case& c : cases) {
        auto service = std::make_shared<cfg::ConfigService>(std::make_shared<TextCatalogProvider>(c.text),
                                                            std::vector<cfg::PatchSourceEntry>{});
        std::exception_ptr error;
        service->Initialize([&](std::exception_ptr e) { error = e; });
        EXPECT_EQ(service->IsInitialized(), c.initialises) << c.text.value_or("none");
        EXPECT_EQ(error == nullptr, c.initialises) << c.text.value_or("none");
        if (!c.initialises) {
            // A service that failed to initialise refuses handles instead of serving defaults.
            EXPECT_THROW(service->GetHandle<SampleRecord>(), std::logic_error);
        }
    }
    // A null entry reads as defaults, giving Attempts 3, and an id without a class does not
    // disturb the others. The patching config is absent and has its defaults too.
    auto service = Start(R"({"test-sample": null, "test-other": {"Value": 3}, "unknown-id": {"x": 1}})");
    EXPECT_EQ(service->GetHandle<SampleRecord>()->Config()->Attempts, 3);
    EXPECT_EQ(service->GetHandle<OtherRecord>()->Config()->Value, 3);
    const auto patching = service->GetConfig<cfg::PatchingConfig>();
    EXPECT_TRUE(patching->UseAllPatchSources);
    EXPECT_TRUE(patching->IncludedPatchSources.empty());
}

} // namespace
