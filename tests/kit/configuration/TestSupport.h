#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/configuration/ConfigInfo.h"
#include "kit/configuration/ICatalogProvider.h"
#include "kit/configuration/IPatchSource.h"
#include "kit/configuration/MergePatchOperation.h"

namespace config_test {

namespace cfg = Tarvik::Sdk::Configuration;

struct Inner {
    int32_t Count = 1;
    std::string Label = "inner";
};

struct SampleRecord {
    bool Enabled = false;
    int32_t Attempts = 3;
    float Delay = 1.5f;
    std::string Name = "default";
    std::vector<int32_t> Items{1, 2};
    std::map<std::string, int32_t> Limits{{"old", 1}};
    std::set<std::string> Tags{"a"};
    Inner Nested;
    std::vector<Inner> Entries;
    cfg::Vector3 Offset{5, 5, 5};
    cfg::Color Tint{1, 1, 1, 1};
    std::optional<cfg::AssetReference> Asset;
};

/// A second class with its own id, and a third sharing the sample's id.
struct OtherRecord {
    int32_t Value = 0;
};
struct SharedIdRecord {
    int32_t Attempts = 0;
};

/// Registers the test record classes once (registration is idempotent).
void RegisterTestRecords();

/// A catalogue text held in memory.
class TextCatalogProvider : public cfg::ICatalogProvider {
public:
    explicit TextCatalogProvider(std::optional<std::string> text) : text_(std::move(text)) {}
    std::optional<std::string> GetCatalog() override { return text_; }

private:
    std::optional<std::string> text_;
};

/// A patch source whose patch the test sets; it can hold its answer back until Complete().
class TestPatchSource : public cfg::IPatchSource {
public:
    int priority = 0;
    std::string guid = "guid-1";
    std::vector<std::shared_ptr<const cfg::IPatchOperation>> operations;
    bool deferred = false;
    bool fail = false;
    int reads = 0;
    PatchCallback pending;
    std::shared_ptr<const cfg::Patch> pendingPatch; // what the held-back read saw

    int DefaultPatchPriority() const override { return priority; }
    std::string PatchGuid() const override { return guid; }
    void Initialize() override {}
    void ReadPatchAsync(PatchCallback done) override;
    void Deinitialize() override {}
    /// Delivers a held-back answer: the patch as it was when it was read.
    void Complete();
    /// Adds a merge operation.
    void Set(const std::string& id, const std::string& path, cfg::Json value);
};

/// A registered patch source entry over the source, named by the given class name.
cfg::PatchSourceEntry Entry(const std::shared_ptr<TestPatchSource>& source, const std::string& fullName);

} // namespace config_test

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<config_test::Inner> {
    static constexpr std::string_view FullName = "Tests.Inner";
    static void Describe(ObjectDescription<config_test::Inner>& d) {
        d.Member("Count", &config_test::Inner::Count);
        d.Member("Label", &config_test::Inner::Label);
    }
};

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<config_test::SampleRecord> {
    static constexpr std::string_view Id = "test-sample";
    static constexpr std::string_view FullName = "Tests.SampleRecord";
    static void Describe(ObjectDescription<config_test::SampleRecord>& d) {
        using R = config_test::SampleRecord;
        d.FormerName("Tests.OldSampleRecord");
        d.Member("Enabled", &R::Enabled);
        d.Member("Attempts", &R::Attempts);
        d.Member("Delay", &R::Delay);
        d.Member("Name", &R::Name);
        d.Member("Items", &R::Items);
        d.Member("Limits", &R::Limits);
        d.Member("Tags", &R::Tags);
        d.Member("Nested", &R::Nested);
        d.Member("Entries", &R::Entries);
        d.Member("Offset", &R::Offset);
        d.Member("Tint", &R::Tint);
        d.Member("Asset", &R::Asset);
    }
};

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<config_test::OtherRecord> {
    static constexpr std::string_view Id = "test-other";
    static constexpr std::string_view FullName = "Tests.OtherRecord";
    static void Describe(ObjectDescription<config_test::OtherRecord>& d) {
        d.Member("Value", &config_test::OtherRecord::Value);
    }
};

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<config_test::SharedIdRecord> {
    static constexpr std::string_view Id = "test-sample";
    static constexpr std::string_view FullName = "Tests.SharedIdRecord";
    static void Describe(ObjectDescription<config_test::SharedIdRecord>& d) {
        d.Member("Attempts", &config_test::SharedIdRecord::Attempts);
    }
};
