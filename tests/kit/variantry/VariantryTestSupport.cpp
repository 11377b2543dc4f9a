/*
 * Gives each test its own folder on disk, client settings for a local server, and builders for
 * JSON texts. The application's folders are process-wide settings, so the constructor points the
 * persistent one at the test's folder and the destructor puts back a packaged one that
 * UseOwnCatalog replaced. An empty packaged_ means that nothing was replaced.
 */
#include "tests/kit/variantry/VariantryTestSupport.h"

#include <fstream>
#include <mutex>

#include <unistd.h>

#include "engine/platform/Application.h"

namespace variantry_test {

VariantryTest::VariantryTest() {
    // The process id and test name keep parallel runs apart; remove_all clears what an earlier run
    // with the same id may have left.
    folder = std::filesystem::temp_directory_path() /
             ("rubble-variantry-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentFolder(folder);
}

VariantryTest::~VariantryTest() {
    if (!packaged_.empty()) {
        engine::Application::SetPackagedFolder(packaged_);
    }
    std::error_code ignored;
    // The error_code form reports a failed deletion without throwing, since an exception leaving a
    // destructor ends the program.
    std::filesystem::remove_all(folder, ignored);
}

void VariantryTest::UseOwnCatalog(const std::string& catalogJson, const std::string& manifestJson) {
    // Only the first call remembers the original folder. A second call would otherwise take the
    // test's own folder for it and copy files onto themselves.
    if (packaged_.empty()) {
        packaged_ = engine::Application::PackagedFolder();
    }
    const std::filesystem::path packaged = folder / "packaged";
    for (const char* file : {"Variantry/default-response-data.json", "Tarvik/manifest.json"}) {
        std::filesystem::create_directories((packaged / file).parent_path());
        std::filesystem::copy_file(packaged_ / file, packaged / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::create_directories(packaged / "Tarvik/Configuration");
    std::ofstream(packaged / "Tarvik/Configuration/Catalog.json") << catalogJson;
    if (!manifestJson.empty()) {
        std::ofstream(packaged / "Tarvik/manifest.json") << manifestJson;
    }
    engine::Application::SetPackagedFolder(packaged);
}

Tarvik::Sdk::Variantry::LiveOpsClientConfig VariantryTest::ClientConfig(const std::string& host) {
    Tarvik::Sdk::Variantry::LiveOpsClientConfig config;
    config.LiveOpsHost = host;
    config.SingleRequestTimeout = engine::TimeSpan::FromSeconds(0.3);
    auto mutex = std::make_shared<std::mutex>();
    // The callback shares ownership of the list, so a request that outlives the fixture can still
    // record its wait.
    config.RetryWait = [waits = waits, mutex](double seconds, const engine::CancellationToken&) {
        std::lock_guard lock(*mutex);
        waits->push_back(seconds);
    };
    return config;
}

std::string GoodAnswer(const std::string& hash) {
    return R"({"warnings": [], "config": {"variant_ids": ["v1"], "segmentation": {"segment_names": ["whales"],
        "segment_bit_array": "01", "segmentation_event_names": ["ads:*", "level_complete", "a:b:c"]},
        "config_hash": ")" +
           hash + R"(", "conf": {"I_LEVEL_ORDER": 3, "F_RV_LOADING": 4, "S_NAME": "x"}}})";
}

std::string ManyMembers(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        // A count of 2 gives {"m0": 1,"m1": 1}, and 0 gives {}.
        text += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\": 1";
    }
    return text + "}";
}

std::string NestedArrays(int depth) {
    // The depth must not be negative: the cast to size_t would turn it into a huge length.
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

} // namespace variantry_test
