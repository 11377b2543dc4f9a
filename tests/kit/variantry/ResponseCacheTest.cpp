/*
 * Checks how a live-configuration record is saved to disk and loaded back, and how the value types
 * around it parse, match and compare. WriteCache plants raw text at the path the cache under test
 * reads, so a case can hand Load the exact bytes it wants. Save is expected to go through a
 * sibling ".tmp" file and Load to move an unusable file to ".rejected", so the tests look at those
 * names as well as at the returned record and the captured log. The PredicateTest cases work on
 * values alone and need no engine, folder or server.
 */
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/core/IFileSystem.h"
#include "kit/core/LoggerFactory.h"
#include "kit/variantry/SegmentationInfo.h"
#include "kit/variantry/VariantryResponseCache.h"
#include "tests/kit/variantry/VariantryTestSupport.h"
#include "tests/support/SmallStack.h"

namespace variantry_test {
namespace {

using namespace Tarvik::Sdk::Variantry;

class ResponseCacheTest : public VariantryTest {
protected:
    void WriteCache(const std::string& text) {
        // The fixture starts with an empty folder, and an ofstream creates a file but not its
        // parent folder.
        std::filesystem::create_directories(CacheFile().parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test calls Load.
        std::ofstream(CacheFile()) << text;
    }

    // The base class is built first, so the persistent folder already points at this test's own
    // folder when the cache is made.
    VariantryResponseCache cache{Tarvik::Sdk::Foundation::IFileSystem::Default(),
                                 Tarvik::Sdk::Logging::LoggerFactory::Create("cache")};
};

TEST_F(ResponseCacheTest, SavedRecordLoadsBackAndNoTemporaryFileStays) {
    VariantryResponseData data;
    data.VariantIds = std::vector<std::string>{"v1"};
    data.SegmentNames = std::vector<std::string>{"s"};
    data.SegmentBitArray = "1";
    data.SegmentationEventPredicates =
        std::vector<AnalyticsEventPredicate>{AnalyticsEventPredicate("e", "c")};
    data.ConfigHash = "h";
    // "b" is put before "a" on purpose: the expected text below has the same order, so a change to
    // a sorting JSON type would fail here. The whole number and the fraction check that 1 does not
    // come back as 1.0.
    data.Config = Json{{"b", 1}, {"a", 2.5}};
    cache.Save(data);

    const std::optional<VariantryResponseData> loaded = cache.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ToJson(), data.ToJson());
    EXPECT_EQ(data.ToJson().dump(),
              R"({"VariantIds":["v1"],"SegmentNames":["s"],"SegmentBitArray":"1",)"
              R"("SegmentationEventPredicates":[{"eventName":"e","categoryName":"c"}],"ConfigHash":"h",)"
              R"("Config":{"b":1,"a":2.5}})");
    // A finished Save must leave only the cache file; a leftover would mean that the temporary
    // file was copied and not moved, or not tidied up.
    EXPECT_FALSE(std::filesystem::exists(CacheFile().string() + ".tmp"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

// Members that were never set are written as null and not left out, so the text has the same six
// keys for every record.
TEST_F(ResponseCacheTest, RecordWithoutSegmentationWritesNulls) {
    VariantryResponseData data;
    data.ConfigHash = "h";
    EXPECT_EQ(data.ToJson().dump(), R"({"VariantIds":null,"SegmentNames":null,"SegmentBitArray":null,)"
                                    R"("SegmentationEventPredicates":null,"ConfigHash":"h","Config":null})");
}

// A cache that does not exist is the normal first start and logs nothing. A file that exists but
// cannot be used logs one message, gives no record and is renamed, so the next start does not trip
// over it again.
TEST_F(ResponseCacheTest, MissingCacheLoadsAsNoneAndUnusableOnesAreSetAside) {
    EXPECT_FALSE(cache.Load());
    EXPECT_EQ(log.Lines().size(), 0u);

    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // The cases keep the c_str() pointer of this string, so it has to be a named variable that
    // outlives the loop.
    const std::string deserialize = "Failed to deserialize VariantryConfig cache. ";
    const Case cases[] = {
        {"no members", "{}", "The VariantryConfig cache holds no configuration hash."},
        {"null hash", R"({"ConfigHash": null, "Config": {"a": 1}})",
         "The VariantryConfig cache holds no configuration hash."},
        {"empty hash", R"({"ConfigHash": "", "Config": {"a": 1}})",
         "The VariantryConfig cache holds no configuration hash."},
        {"null", "null", deserialize.c_str()},
        {"empty file", "", deserialize.c_str()},
        {"not JSON", "{not json", deserialize.c_str()},
        {"hash of the wrong kind", R"({"ConfigHash": 5})", deserialize.c_str()},
        {"hostile nesting", R"({"ConfigHash": "h", "Config": {"a": )" + NestedArrays(kHostileDepth) + "}}",
         deserialize.c_str()},
        {"larger than the cap",
         R"({"ConfigHash": "h", "Config": {"a": ")" +
             std::string(VariantryResponseCache::kMaxCacheBytes, 'x') + R"("}})",
         "Failed to read VariantryConfig  cache. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        WriteCache(c.text);
        // Declared outside the lambda because RunOnSmallStack takes a callable and the result
        // comes back through the captured reference. The case with 100000 nested arrays is the one
        // that would use up a stack if parsing, or destroying the parsed value, recursed once per
        // level.
        std::optional<VariantryResponseData> loaded;
        testing_support::RunOnSmallStack([&] { loaded = cache.Load(); });
        EXPECT_FALSE(loaded);
        EXPECT_EQ(log.CountContaining(c.logged), 1);
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
        // The equal size shows that the whole file was moved and that the ".rejected" file of the
        // previous case was replaced. After the "null" case it holds 4 bytes, and the "empty file"
        // case must then bring it to 0.
        EXPECT_EQ(std::filesystem::file_size(CacheFile().string() + ".rejected"), c.text.size());
    }
}

// Each case saves "first", spoils the path of the temporary file and saves "second". Since the
// real cache file is replaced only after a complete temporary file exists, the failed save has to
// leave "first" readable.
TEST_F(ResponseCacheTest, FailedWriteKeepsTheOldCache) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& temporary)> breakWrite;
    };
    const Case cases[] = {
        // A folder where the temporary file should go: it cannot be made.
        {"temporary file cannot be made",
         [](const std::filesystem::path& temporary) {
             std::filesystem::create_directories(temporary);
         }},
        // The temporary file leads to a device that is always full: every write fails.
        {"disk full",
         [](const std::filesystem::path& temporary) {
             std::filesystem::create_symlink("/dev/full", temporary);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const std::filesystem::path temporary = CacheFile().string() + ".tmp";
        // Removes the folder that the previous case left at this path, without which the save of
        // "first" would fail too. For a symlink, remove_all deletes the link and not its target.
        std::filesystem::remove_all(temporary);
        VariantryResponseData first;
        first.ConfigHash = "first";
        cache.Save(first);
        c.breakWrite(temporary);
        VariantryResponseData second;
        second.ConfigHash = "second";
        cache.Save(second);
        // The log was cleared before both saves, so a count of one also proves that saving "first"
        // reported no failure.
        EXPECT_EQ(log.CountContaining("Failed to save VariantryConfig to cache. "), 1);
        ASSERT_TRUE(cache.Load());
        EXPECT_EQ(cache.Load()->ConfigHash, "first");
    }
}

TEST_F(ResponseCacheTest, SavesAndLoadsFromTwoThreadsNeverSeeHalfAFile) {
    VariantryResponseData data;
    data.ConfigHash = "h";
    data.Config = Json::object();
    // The values alone come to 200 * 50 = 10000 characters, which gives a reader a real chance to
    // meet a partly written file if Save wrote in place.
    for (int i = 0; i < 200; ++i) {
        (*data.Config)["key" + std::to_string(i)] = std::string(50, 'x');
    }
    // Saved once before the writer starts, so that the first Load in the loop cannot find the file
    // missing.
    cache.Save(data);
    std::thread writer([&] {
        for (int i = 0; i < 50; ++i) {
            cache.Save(data);
        }
    });
    for (int i = 0; i < 50; ++i) {
        const std::optional<VariantryResponseData> loaded = cache.Load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ConfigHash, "h");
    }
    writer.join();
    // A Load that met a cut-off file would have logged a message and set the file aside. The check
    // comes after the join, so messages from the writer's last saves count as well.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(PredicateTest, TextsParseAndMatch) {
    struct Case {
        const char* text;
        bool parses;
        const char* event;
        const char* category;
        bool matches;
    };
    // The part before a colon is the category and the part after it the event; a text without a
    // colon names an event in any category. "ads:*" therefore matches ("whatever", "ads") but not
    // ("whatever", "design"). "a:" parses with an empty event name, which matches only an empty
    // event, and two colons do not parse. Names compare with case: "Level" does not match "level".
    const Case cases[] = {
        {"level_complete", true, "level_complete", "any", true},
        {"level_complete", true, "level_started", "any", false},
        {"ads:*", true, "whatever", "ads", true},
        {"ads:*", true, "whatever", "design", false},
        {"*", true, "x", "y", true},
        {"a:b:c", false, "", "", false},
        {"a:", true, "", "a", true},
        {"a:", true, "x", "a", false},
        {"design:level_complete", true, "level_complete", "ads", false},
        {"design:Level", true, "level", "design", false},
    };
    for (const Case& c : cases) {
        const std::optional<AnalyticsEventPredicate> predicate =
            VariantryResponseData::ParseEventPredicate(c.text);
        ASSERT_EQ(predicate.has_value(), c.parses) << c.text;
        if (predicate) {
            EXPECT_EQ(predicate->Match(c.event, c.category), c.matches) << c.text << " / " << c.event;
        }
    }
    EXPECT_EQ(AnalyticsEventPredicate("e"), AnalyticsEventPredicate("e", "*"));
}

TEST(PredicateTest, SegmentationInfoComparesListsInOrder) {
    const SegmentationInfo a({"v1", "v2"}, {"s"}, "01", {AnalyticsEventPredicate("e")});
    EXPECT_EQ(a, SegmentationInfo({"v1", "v2"}, {"s"}, "01", {AnalyticsEventPredicate("e")}));
    // The same two ids in another order count as a different segmentation, so reordered lists are
    // a change.
    EXPECT_FALSE(a == SegmentationInfo({"v2", "v1"}, {"s"}, "01", {AnalyticsEventPredicate("e")}));
    EXPECT_FALSE(a == SegmentationInfo({"v1", "v2"}, {"s"}, "10", {AnalyticsEventPredicate("e")}));
    EXPECT_FALSE(a == SegmentationInfo({"v1", "v2"}, {"s"}, "01", {AnalyticsEventPredicate("e", "c")}));
    EXPECT_EQ(SegmentationInfo(), SegmentationInfo({}, {}, "", {}));
}

TEST(PredicateTest, ServerConfigurationBecomesARecord) {
    LiveOpsConfiguration configuration;
    configuration.Hash = "h";
    // "x:y:z" has two colons and is dropped without spoiling the rest, so three texts give two
    // predicates. The constructor takes the event first, which turns "ads:show" into ("show",
    // "ads").
    configuration.Segmentation = SegmentationConfig{std::vector<std::string>{"s"}, "1",
                                                    std::vector<std::string>{"ads:show", "x:y:z", "level"}};
    const std::optional<VariantryResponseData> data =
        VariantryResponseData::FromLiveOpsConfiguration(configuration);
    ASSERT_TRUE(data);
    EXPECT_EQ(*data->SegmentationEventPredicates,
              (std::vector<AnalyticsEventPredicate>{AnalyticsEventPredicate("show", "ads"),
                                                    AnalyticsEventPredicate("level")}));
    // An absent list stays unset and does not become an empty one, and an absent configuration
    // below gives no record at all.
    EXPECT_FALSE(data->VariantIds);
    EXPECT_FALSE(VariantryResponseData::FromLiveOpsConfiguration(std::nullopt));
}

} // namespace
} // namespace variantry_test
