/*
 * Checks how JSON is read into configuration records through cfg::ReadRecord. Reading starts from
 * a record with its defaults and overlays the members whose keys and kinds fit, so a skipped value
 * shows up as an unchanged default. Lists, maps, nested objects, type names and type references
 * each have their own rule for what is merged, replaced or refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/configuration/PatchingConfig.h"
#include "kit/core/ReflectionUtility.h"
#include "tests/kit/configuration/TestSupport.h"

namespace {

using namespace config_test;
using cfg::Json;

std::shared_ptr<SampleRecord> Read(const char* text) {
    const Json json = Json::parse(text);
    return cfg::ReadRecord<SampleRecord>(&json);
}

TEST(ConfigSerializerTest, KeysMatchExactlyThenIgnoringCaseAndUnknownKeysAreIgnored) {
    const auto record =
        Read(R"({"enabled": true, "ATTEMPTS": 7, "Name": "x", "NoSuchMember": {"deep": [1]}})");
    EXPECT_TRUE(record->Enabled);
    EXPECT_EQ(record->Attempts, 7);
    EXPECT_EQ(record->Name, "x");

    // The exact key wins over a case variant, whatever the order.
    EXPECT_EQ(Read(R"({"Name": "exact", "name": "loose"})")->Name, "loose");
    // Both keys match the one member and the later in the text decides: loose above, exact here.
    EXPECT_EQ(Read(R"({"name": "loose", "Name": "exact"})")->Name, "exact");
}

TEST(ConfigSerializerTest, ValuesOfTheWrongKindAreSkipped) {
    const auto record = Read(R"({"Enabled": 1, "Attempts": "5", "Delay": "fast", "Name": 4, "Items": {"a": 1},
                                "Limits": [1], "Nested": 3, "Offset": {"x": "far"}, "Tint": 12})");
    const SampleRecord defaults;
    EXPECT_EQ(record->Enabled, defaults.Enabled);
    EXPECT_EQ(record->Attempts, defaults.Attempts);
    EXPECT_EQ(record->Delay, defaults.Delay);
    EXPECT_EQ(record->Name, defaults.Name);
    EXPECT_EQ(record->Items, defaults.Items);
    EXPECT_EQ(record->Limits, defaults.Limits);
    EXPECT_EQ(record->Nested.Count, defaults.Nested.Count);
    EXPECT_EQ(record->Offset, defaults.Offset);
    EXPECT_EQ(record->Tint, defaults.Tint);

    // Integers take integers only; a float 3.0 or one past 32 bits is skipped. Floats take any number.
    EXPECT_EQ(Read(R"({"Attempts": 3.0})")->Attempts, 3);
    // 2147483648 is 2^31, one past the int32 maximum, so the default 3 stays; -2147483648 on the
    // next line is the minimum and still fits.
    EXPECT_EQ(Read(R"({"Attempts": 2147483648})")->Attempts, 3);
    EXPECT_EQ(Read(R"({"Attempts": -2147483648})")->Attempts, -2147483648);
    EXPECT_EQ(Read(R"({"Delay": 4})")->Delay, 4.0f);
    // Past the range of a float a number would read as infinity: it is skipped.
    EXPECT_EQ(Read(R"({"Delay": 3.4e38})")->Delay, 3.4e38f);
    EXPECT_EQ(Read(R"({"Delay": 1e300})")->Delay, 1.5f);
    EXPECT_EQ(Read(R"({"Delay": -1e39})")->Delay, 1.5f);
    // One component out of range drops the whole vector: y is valid, yet it stays at its default 5
    // instead of becoming 2.
    EXPECT_EQ(Read(R"({"Offset": {"x": 1e300, "y": 2}})")->Offset, (cfg::Vector3{5, 5, 5}));
}

TEST(ConfigSerializerTest, ListsAppendMapsAndSetsAreReplacedObjectsAreFilledInPlace) {
    const auto record =
        Read(R"({"Items": [3, "bad", 4], "Limits": {"new": 2, "broken": "x"}, "Tags": ["b", "c"],
                                "Nested": {"Label": "changed"}, "Entries": [{"Count": 9}, 5, {"Label": "y"}]})");
    // The record starts with 1 and 2; 3 and 4 are added behind them and the string between is left
    // out.
    EXPECT_EQ(record->Items, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(record->Limits, (std::map<std::string, int32_t>{{"new", 2}}));
    EXPECT_EQ(record->Tags, (std::set<std::string>{"b", "c"}));
    // Count is absent from the text and keeps its default 1, because the nested object is filled
    // in place.
    EXPECT_EQ(record->Nested.Count, 1);
    EXPECT_EQ(record->Nested.Label, "changed");
    // Three elements give two entries: the number 5 is not an object and leaves no gap. Each entry
    // starts from its own defaults, so the first keeps the label inner and the second the count 1.
    ASSERT_EQ(record->Entries.size(), 2u);
    EXPECT_EQ(record->Entries[0].Count, 9);
    EXPECT_EQ(record->Entries[0].Label, "inner");
    EXPECT_EQ(record->Entries[1].Count, 1);
    EXPECT_EQ(record->Entries[1].Label, "y");
}

TEST(ConfigSerializerTest, AssetReferencesAndMissingOrForeignEntries) {
    EXPECT_EQ(Read(R"({"Asset": "guid-7"})")->Asset, (cfg::AssetReference{"guid-7"}));
    EXPECT_FALSE(Read(R"({"Asset": 4})")->Asset.has_value());

    // An entry that is not an object, or no entry at all, still yields a record with defaults
    // rather than null.
    for (const char* entry : {"null", "3", "[1]"}) {
        const Json json = Json::parse(entry);
        EXPECT_EQ(cfg::ReadRecord<SampleRecord>(&json)->Attempts, 3) << entry;
    }
    EXPECT_EQ(cfg::ReadRecord<SampleRecord>(nullptr)->Name, "default");
}

TEST(ConfigSerializerTest, TypeNamesMustNameTheDeclaredClass) {
    struct Case {
        const char* json;
        int32_t attempts;
        int32_t nestedCount;
    };
    // A current or former name of the declared class lets the object be read, and the part after
    // the comma may be absent. Another class, or a name that is not a string, makes the reader
    // skip the whole object: Attempts stays 3 instead of 8. A mismatch in the nested object costs
    // only that object, so Attempts is 8 while Count stays 1.
    const Case cases[] = {
        {R"({"$type": "Tests.SampleRecord, Tests", "Attempts": 8})", 8, 1},
        {R"({"$type": "Tests.OldSampleRecord", "Attempts": 8})", 8, 1},
        {R"({"$type": "Tests.OtherRecord, Tests", "Attempts": 8})", 3, 1},
        {R"({"$type": 5, "Attempts": 8})", 3, 1},
        {R"({"Attempts": 8, "Nested": {"$type": "Tests.Inner", "Count": 4}})", 8, 4},
        {R"({"Attempts": 8, "Nested": {"$type": "Tests.SampleRecord", "Count": 4}})", 8, 1},
    };
    for (const Case& c : cases) {
        const auto record = Read(c.json);
        EXPECT_EQ(record->Attempts, c.attempts) << c.json;
        EXPECT_EQ(record->Nested.Count, c.nestedCount) << c.json;
    }
}

TEST(ConfigSerializerTest, TypeReferencesReadRegisteredClassesByCurrentOrFormerName) {
    namespace foundation = Tarvik::Sdk::Foundation;
    const foundation::TypeInfo* source =
        foundation::ReflectionUtility::RegisterType("Tests.Sources.NamedSource", {"Tests.Sources.OldSource"});
    const Json json = Json::parse(
        R"({"UseAllPatchSources": false,
            "IncludedPatchSources": ["Tests.Sources.OldSource", "Tests.Sources.Unknown", 4, "Tests.Sources.NamedSource"]})");
    const auto record = cfg::ReadRecord<cfg::PatchingConfig>(&json);
    EXPECT_FALSE(record->UseAllPatchSources);
    // Unknown names and values that are not strings become null instead of being removed, so
    // positions match the text. The former name resolves to the same TypeInfo as the current one.
    EXPECT_EQ(record->IncludedPatchSources,
              (std::vector<const foundation::TypeInfo*>{source, nullptr, nullptr, source}));

    const foundation::TypeInfo* back = nullptr;
    cfg::ReadJson(cfg::WriteJson(source), back);
    EXPECT_EQ(back, source);
    EXPECT_TRUE(cfg::WriteJson(static_cast<const foundation::TypeInfo*>(nullptr)).is_null());
}

} // namespace
