/*
 * Tests the static Config entry point, which holds the configuration service and loads its
 * catalogue from the packaged folder. A test may first redirect that folder with UseCatalogue,
 * then initialises Config and checks its flags, handles, exceptions and log. Config and the
 * packaged folder are shared by the whole process, so the fixture puts both back after each test.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "kit/configuration/Config.h"
#include "kit/configuration/PatchingConfig.h"
#include "tests/kit/configuration/TestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace config_test;
using cfg::Config;

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestRecords();
        packaged_ = engine::Application::PackagedFolder();
    }
    void TearDown() override {
        Config::Deinitialize();
        engine::Application::SetPackagedFolder(packaged_);
        // The path is set only by UseCatalogue, so a test that runs on the original packaged
        // folder deletes nothing.
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    // Points the packaged folder at a fresh folder, holding a catalogue with that text unless it is null.
    void UseCatalogue(const char* text) {
        // Process id and test name keep parallel runs apart, and a leftover folder of the same
        // name is cleared before use.
        folder_ = std::filesystem::temp_directory_path() /
                  ("rubble-config-" + std::to_string(getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Tarvik/Configuration");
        if (text != nullptr) {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before Config can read it.
            std::ofstream(folder_ / "Tarvik/Configuration/Catalog.json") << text;
        }
        engine::Application::SetPackagedFolder(folder_);
    }

    std::exception_ptr Initialize() {
        std::exception_ptr error;
        // The callback writes to a local, so it has to run before Config::Initialize returns. A
        // null result means that no error was reported.
        Config::Initialize([&](std::exception_ptr e) { error = e; });
        return error;
    }

    testing_support::LogCapture log;
    std::filesystem::path packaged_;
    std::filesystem::path folder_;
};

TEST_F(ConfigTest, NothingWorksBeforeInitialize) {
    try {
        Config::GetHandle<SampleRecord>();
        FAIL() << "no exception";
    } catch (const cfg::ConfigNotInitializedException& e) {
        EXPECT_STREQ(
            e.what(),
            "Configuration has not been initialized. Call 'Config.Initialize' before accessing Config.");
    }
    // Unlike GetHandle, a request this early does nothing: no exception and no log line.
    Config::RequestCatalogUpdate();
    EXPECT_FALSE(Config::IsInitialized());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ConfigTest, APackagedCatalogueServesEveryKitRecord) {
    int initialized = 0;
    const engine::EventHandle subscription = Config::Initialized().Add([&] { ++initialized; });
    EXPECT_FALSE(Initialize());
    EXPECT_FALSE(Initialize()); // a second call completes at once and raises nothing
    // The event is reached through the static Config and the handler refers to a local, so it is
    // removed before the test body ends.
    Config::Initialized().Remove(subscription);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(Config::IsInitialized());

    const auto service = std::dynamic_pointer_cast<cfg::ConfigService>(Config::Service());
    const cfg::Json& catalog = service->Catalog().CatalogJson();
    for (const char* id :
         {"sdk-config-patching", "sdk-ads-ad-provider-selection", "sdk-ads-dummy", "appharbr-sdk-config",
          "sdk-ads-interstitial-waterfall", "sdk-ads-rewarded-waterfall", "sdk-ads-banner-waterfall",
          "sdk-variantry", "sdk-variantry-bindings"}) {
        ASSERT_TRUE(catalog.contains(id)) << id;
        EXPECT_TRUE(catalog[id].is_object()) << id;
    }
    // Each binding has to name an entry that the catalogue contains and a property path that the
    // parser accepts.
    for (const auto& binding : catalog["sdk-variantry-bindings"]["Bindings"]) {
        EXPECT_TRUE(catalog.contains(binding["ConfigId"].get<std::string>())) << binding.dump();
        EXPECT_TRUE(cfg::PropertyPath::TryParse(binding["ConfigPropertyPath"].get<std::string>()))
            << binding.dump();
    }
    EXPECT_TRUE(Config::GetHandle<cfg::PatchingConfig>()->Config()->UseAllPatchSources);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ConfigTest, AMissingCatalogueWarnsAndGivesDefaults) {
    UseCatalogue(nullptr);
    EXPECT_FALSE(Initialize());
    EXPECT_EQ(log.Count("[Tarvik.Sdk.Configuration.Config] ConfigCatalog.json not found."), 1);
    const auto patching = Config::GetHandle<cfg::PatchingConfig>()->Config();
    EXPECT_TRUE(patching->UseAllPatchSources);
    EXPECT_TRUE(patching->IncludedPatchSources.empty());

    Config::Deinitialize();
    EXPECT_FALSE(Config::IsInitialized());
    EXPECT_THROW(Config::GetHandle<SampleRecord>(), cfg::ConfigNotInitializedException);
}

TEST_F(ConfigTest, ACatalogueThatIsNotAnObjectFailsInitialisation) {
    UseCatalogue("[1, 2]");
    EXPECT_TRUE(Initialize());
    EXPECT_FALSE(Config::IsInitialized());
    // The service exists although its initialisation failed, so GetHandle gets as far as the
    // service and returns its message, not the one for a Config that was never initialised.
    EXPECT_NE(Config::Service(), nullptr);
    try {
        Config::GetHandle<SampleRecord>();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ConfigService is not initialized.");
    }
}

TEST_F(ConfigTest, AThrowingInitializedSubscriberIsLoggedAndInitialisationStillSucceeds) {
    UseCatalogue("{}");
    const engine::EventHandle subscription =
        Config::Initialized().Add([] { throw std::runtime_error("subscriber broke"); });
    // The exception is caught around the raise, so the callback gets no error and Config still
    // counts as initialised; the only trace is the log entry.
    EXPECT_FALSE(Initialize());
    Config::Initialized().Remove(subscription);
    EXPECT_TRUE(Config::IsInitialized());
    EXPECT_EQ(log.Count("[Tarvik.Sdk.Configuration.Config] Exception while invoking Config.Initialized\n"
                        "subscriber broke"),
              1);
}

} // namespace
