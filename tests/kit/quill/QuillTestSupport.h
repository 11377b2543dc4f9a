#pragma once

#include <string>

#include "kit/core/LoggerFactory.h"
#include "kit/quill/Analytics.h"
#include "kit/quill/TarvikQuill.h"
#include "kit/variantry/VariantryService.h"
#include "tests/kit/variantry/VariantryTestSupport.h"

namespace quill_test {

/// A configuration answer of the remote store with the hash and the parameters.
inline std::string ConfigAnswer(const std::string& hash, const std::string& conf) {
    return R"({"config": {"config_hash": ")" + hash + R"(", "conf": )" + conf + "}}";
}

/// The kit started as the load hook starts it, against the local server.
class QuillTest : public variantry_test::VariantryTest {
protected:
    QuillTest() {
        Tarvik::Sdk::Variantry::VariantryService::SetInstance(
            std::make_shared<Tarvik::Sdk::Variantry::VariantryService>(
                Tarvik::Sdk::Logging::LoggerFactory::Create("Tarvik.Sdk.Variantry.VariantryService"),
                ClientConfig(server.Host())));
    }
    ~QuillTest() override {
        TarvikGames::TarvikQuill::Shutdown();
        TarvikGames::Analytics::Reset();
    }
    void StartKit() {
        TarvikGames::TarvikQuill::Start();
        ASSERT_TRUE(RunUntilReal([] { return TarvikGames::TarvikQuill::Bridge().IsInitialized(); }));
    }
};

} // namespace quill_test
