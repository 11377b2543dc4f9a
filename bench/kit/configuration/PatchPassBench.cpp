/*
 * Measures one patching pass over a config catalog of 200 JSON records. TextProvider hands over
 * the catalog text, and each AlternatingSource holds two patches built up front, so building them
 * stays out of the timed loop. BM_PatchPass loads the catalog once, then in each iteration flips
 * the sources and calls UpdateAsync. The number of modified ids from the latest callback becomes a
 * counter next to the timing.
 */
#include <benchmark/benchmark.h>

#include "kit/configuration/ConfigCatalog.h"
#include "kit/configuration/MergePatchOperation.h"
#include "kit/core/ReflectionUtility.h"

namespace {

namespace cfg = Tarvik::Sdk::Configuration;
using cfg::Json;

class TextProvider : public cfg::ICatalogProvider {
public:
    explicit TextProvider(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> GetCatalog() override { return text_; }

private:
    std::string text_;
};

// Alternates between two prepared patches so every pass changes what it touches.
class AlternatingSource : public cfg::IPatchSource {
public:
    AlternatingSource(int index, int records) {
        for (int variant = 0; variant < 2; ++variant) {
            auto& patch = patches_[variant];
            patch = std::make_shared<cfg::Patch>();
            patch->Guid = "source-" + std::to_string(index) + "-" + std::to_string(variant);
            // 7 and 200 share no factor, so the 100 sources of the registered run pick 100
            // different records: index 1 gives record-7, index 30 gives 210 % 200, record-10.
            const std::string id = "record-" + std::to_string((index * 7) % records);
            patch->Operations.push_back(std::make_shared<cfg::MergePatchOperation>(
                id, *cfg::PropertyPath::TryParse("MaxWaterfallAttempts"), Json(variant + index)));
            patch->Operations.push_back(std::make_shared<cfg::MergePatchOperation>(
                id, *cfg::PropertyPath::TryParse("Ads"),
                Json::parse(R"([{"AdUnitId": "unit-)" + std::to_string(variant) +
                            R"(", "IsHighValue": true}])")));
            // The path is empty here and the object names the members itself, unlike the two
            // operations above. Variant 0 writes delay 0 and level 0, variant 1 writes 0.5 and 1.
            patch->Operations.push_back(std::make_shared<cfg::MergePatchOperation>(
                id, cfg::PropertyPath(),
                Json{{"ExtraLoadDelay", 0.5 * variant}, {"Nested", {{"Level", variant}}}}));
        }
    }
    void Flip() { variant_ = 1 - variant_; }
    int DefaultPatchPriority() const override { return variant_; }
    std::string PatchGuid() const override { return patches_[variant_]->Guid; }
    void Initialize() override {}
    // Calls back before returning, on the caller's thread and without an error, so no waiting for
    // a source enters the timing.
    void ReadPatchAsync(PatchCallback done) override { done(patches_[variant_], nullptr); }
    void Deinitialize() override {}

private:
    std::shared_ptr<cfg::Patch> patches_[2];
    int variant_ = 0;
};

void BM_PatchPass(benchmark::State& state) {
    const int records = 200;
    const int patches = static_cast<int>(state.range(0));
    Json catalog = Json::object();
    for (int i = 0; i < records; ++i) {
        catalog["record-" + std::to_string(i)] = Json::parse(
            R"({"MaxWaterfallAttempts": 3, "ExtraLoadAttempts": 2, "ExtraLoadDelay": 5.0,
                "Ads": [{"AdUnitId": "a", "IsHighValue": false}, {"AdUnitId": "b", "IsHighValue": true}],
                "Nested": {"Level": 1, "Name": "record"}})");
    }
    std::vector<std::shared_ptr<AlternatingSource>> sources;
    std::vector<cfg::PatchSourceEntry> entries;
    const auto* type = Tarvik::Sdk::Foundation::ReflectionUtility::RegisterType("Bench.AlternatingSource");
    for (int i = 0; i < patches; ++i) {
        sources.push_back(std::make_shared<AlternatingSource>(i, records));
        entries.push_back({type, sources.back()});
    }
    auto configCatalog =
        std::make_shared<cfg::ConfigCatalog>(std::make_shared<TextProvider>(catalog.dump()), entries);
    configCatalog->Load();

    size_t modified = 0;
    for (auto _ : state) {
        // The sources flip together and so share one priority within a pass: 1 in the first
        // iteration, 0 in the second. The flips count towards the measured time.
        for (const auto& source : sources) {
            source->Flip();
        }
        configCatalog->UpdateAsync([&](cfg::PatchingResult result, std::exception_ptr) {
            modified = result.ModifiedConfigIds.size();
        });
    }
    state.counters["modified_records"] = static_cast<double>(modified);
}

BENCHMARK(BM_PatchPass)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
