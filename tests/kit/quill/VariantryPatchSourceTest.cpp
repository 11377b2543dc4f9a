/*
 * Checks how fetched parameters are carried into configuration records through bindings, each of
 * which joins a variable name to a config id and a property path. One test uses the packaged
 * bindings and follows a handle across two configuration hashes. The other supplies its own
 * catalogue with good, malformed and clashing bindings, and checks both the patched record and the
 * log. Records and catalogue have to be in place before StartKit fetches and patches.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "kit/configuration/Config.h"
#include "kit/configuration/ConfigInfo.h"
#include "kit/quill/AdProviderSelectionConfig.h"
#include "kit/quill/Identifiers.h"
#include "tests/kit/quill/QuillTestSupport.h"

namespace quill_test {

struct TuningInner {
    int32_t A = 0;
    int32_t B = 0;
};

// The defaults differ from the values the server sends, so a property that was patched can be told
// from one left alone. Nested is there for paths of more than one step.
struct TuningRecord {
    int32_t Count = 1;
    float Speed = 2;
    TuningInner Nested;
    std::string Label = "plain";
};

} // namespace quill_test

// A specialisation has to be declared in a namespace enclosing the template and before its first
// use, which is why the test's namespace is closed above and opened again below.
template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<quill_test::TuningInner> {
    static constexpr std::string_view FullName = "Tests.TuningInner";
    static void Describe(ObjectDescription<quill_test::TuningInner>& d) {
        d.Member("A", &quill_test::TuningInner::A);
        d.Member("B", &quill_test::TuningInner::B);
    }
};

// Id is what a binding names as its ConfigId, and the member names are the steps of its property
// path, so "Nested.A" goes through Nested here and A in the inner description. The inner type has
// no Id, since it is reached just through this record.
template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<quill_test::TuningRecord> {
    static constexpr std::string_view Id = "test-tuning";
    static constexpr std::string_view FullName = "Tests.TuningRecord";
    static void Describe(ObjectDescription<quill_test::TuningRecord>& d) {
        d.Member("Count", &quill_test::TuningRecord::Count);
        d.Member("Speed", &quill_test::TuningRecord::Speed);
        d.Member("Nested", &quill_test::TuningRecord::Nested);
        d.Member("Label", &quill_test::TuningRecord::Label);
    }
};

namespace quill_test {
namespace {

namespace cfg = Tarvik::Sdk::Configuration;

// Does not wait: the task is dropped, so a caller has to wait for an effect of the fetch, such as
// the handle's update event.
void Fetch() {
    Tarvik::Sdk::Variantry::VariantryService::Instance()->FetchConfig(TarvikGames::Identifiers::GetUserId());
}

using VariantryPatchSourceTest = QuillTest;

TEST_F(VariantryPatchSourceTest, PackagedBindingCarriesTheParameterIntoAHandleOnEveryNewHash) {
    // The kit's own record: a class of the same id registered by an earlier test would win over a copy.
    using ProviderSelection = TarvikGames::AdProviderSelectionConfig;
    cfg::ConfigInfo::Register<ProviderSelection>();
    server.Answer(200, ConfigAnswer("h1", R"({"ADS_FORCE_DUMMY_ON_DEVICE": true})"));
    StartKit();
    const auto handle = cfg::Config::GetHandle<ProviderSelection>();
    EXPECT_TRUE(handle->Config()->ForceDummyAdsOnDevice);
    EXPECT_FALSE(handle->Config()->ForceDummyAdsInEditor);
    EXPECT_EQ(log.CountContaining("Variantry binding"), 0); // the packaged bindings are all usable

    int updates = 0;
    // Subscribed after the first configuration is in, so the count covers the second hash alone.
    handle->UpdateAvailable().Add([&] { ++updates; });
    server.Answer(200, ConfigAnswer("h2", R"({"ADS_FORCE_DUMMY_ON_DEVICE": false})"));
    Fetch();
    ASSERT_TRUE(RunUntilReal([&] { return updates == 1; }));
    // The event announces that an update is available; the handle is told to take it before the
    // new value is read.
    handle->UpdateConfig();
    EXPECT_FALSE(handle->Config()->ForceDummyAdsOnDevice);
}

// The kit over a catalogue of the test's own.
class TestCatalogPatchSourceTest : public QuillTest {
protected:
    // Three of these bindings cannot be used: one has no variable name, one has no config id, and
    // "Nested..A" has an empty step. Of the others, COUNT_AGAIN repeats a property already bound,
    // and NESTED covers one whose member A is already bound. The catalogue is set in the
    // constructor so that it is there before a test starts the kit.
    TestCatalogPatchSourceTest() {
        UseOwnCatalog(R"({
  "sdk-variantry": {"ConfigBindings": [
    {"VariantryVariableName": "COUNT", "ConfigId": "test-tuning", "ConfigPropertyPath": "Count"},
    {"VariantryVariableName": "", "ConfigId": "test-tuning", "ConfigPropertyPath": "Speed"},
    {"VariantryVariableName": "SPEED", "ConfigId": "", "ConfigPropertyPath": "Speed"},
    {"VariantryVariableName": "SPEED", "ConfigId": "test-tuning", "ConfigPropertyPath": "Nested..A"}]},
  "sdk-variantry-bindings": {"Bindings": [
    {"VariantryVariableName": "COUNT_AGAIN", "ConfigId": "test-tuning", "ConfigPropertyPath": "Count"},
    {"VariantryVariableName": "NESTED_A", "ConfigId": "test-tuning", "ConfigPropertyPath": "Nested.A"},
    {"VariantryVariableName": "NESTED", "ConfigId": "test-tuning", "ConfigPropertyPath": "Nested"},
    {"VariantryVariableName": "NESTED_B", "ConfigId": "test-tuning", "ConfigPropertyPath": "Nested.B"},
    {"VariantryVariableName": "SPEED", "ConfigId": "test-tuning", "ConfigPropertyPath": "Speed"},
    {"VariantryVariableName": "TYPED", "ConfigId": "test-tuning", "ConfigPropertyPath": "Label"}]}
})");
        cfg::ConfigInfo::Register<TuningRecord>();
    }
};

TEST_F(TestCatalogPatchSourceTest, OnlyUsableBindingsThatClaimNoTakenPropertyArePatched) {
    server.Answer(
        200,
        ConfigAnswer("h1", R"({"COUNT": 7, "COUNT_AGAIN": 9, "NESTED_A": 4, "NESTED": {"A": 100, "B": 100},
        "NESTED_B": 5, "TYPED": {"$type": "Tests.TuningRecord"}})"));
    StartKit();
    const std::shared_ptr<const TuningRecord> record = cfg::Config::GetHandle<TuningRecord>()->Config();
    // COUNT is listed before COUNT_AGAIN and keeps the property, so the value is 7 and not 9.
    EXPECT_EQ(record->Count, 7);
    EXPECT_EQ(record->Nested.A, 4);
    // Had NESTED been applied, both members would be 100. Leaving it out does not block NESTED_B,
    // which claims a different member.
    EXPECT_EQ(record->Nested.B, 5);
    EXPECT_EQ(record->Speed, 2.0f); // bound, but not sent
    EXPECT_EQ(record->Label, "plain");

    // Each left-out binding is reported once, however many passes ran.
    EXPECT_EQ(log.CountContaining(
                  "is left out: it needs a variable name, a config id and a readable property path."),
              3);
    EXPECT_EQ(
        log.Count("Variantry binding 'COUNT_AGAIN' -> 'test-tuning' 'Count' is left out: 'COUNT' already "
                  "binds 'test-tuning' 'Count'."),
        1);
    EXPECT_EQ(
        log.Count("Variantry binding 'NESTED' -> 'test-tuning' 'Nested' is left out: 'NESTED_A' already "
                  "binds 'test-tuning' 'Nested.A'."),
        1);
    // The TYPED value carries a "$type" member. It is refused even though it names a registered
    // type, and Label keeps its default.
    EXPECT_EQ(log.CountContaining("type names are not accepted from patches"), 1);
}

} // namespace
} // namespace quill_test
