/*
 * Tests two helpers of the mediation adapter: one raises an event without letting a handler's
 * exception escape, the other turns a mediation ad record into revenue data. The first test raises
 * an event without handlers, then one whose first handler throws, and reads the captured log. The
 * second feeds revenues at, near and away from -1 through the conversion and compares the
 * resulting fields.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "kit/ads/max/AdInfo.h"
#include "kit/ads/max/ApplovinMaxAdRevenue.h"
#include "kit/ads/max/EventSafeInvoker.h"
#include "kit/core/LoggerFactory.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Tarvik::Sdk::MediationMax;

TEST(EventSafeInvokerTest, AThrowingHandlerIsLoggedAndEndsOnlyThatRaise) {
    testing_support::LogCapture log;
    auto logger = Tarvik::Sdk::Logging::LoggerFactory::Create("Tarvik.Sdk.MediationMax.Test");
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&> none;
    // With no handler there is nothing to call and nothing is logged. The temporary AdInfo lives
    // until the call has returned.
    EventSafeInvoker::SafeInvoke(
        none, static_cast<const Tarvik::Sdk::Ads::IAdInfo&>(AdInfo("u", std::nullopt)), *logger);
    EXPECT_EQ(log.Lines().size(), 0u);

    std::vector<std::string> called;
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&, const Tarvik::Sdk::Ads::IAdReward&> handlers;
    handlers.Add([&](const Tarvik::Sdk::Ads::IAdInfo&, const Tarvik::Sdk::Ads::IAdReward&) {
        called.push_back("first");
        throw std::runtime_error("handler broke");
    });
    handlers.Add([&](const Tarvik::Sdk::Ads::IAdInfo&, const Tarvik::Sdk::Ads::IAdReward&) {
        called.push_back("second");
    });
    const AdInfo info("u", "shop");
    const AdReward reward("gems", 5, "shop");
    EventSafeInvoker::SafeInvoke<Tarvik::Sdk::Ads::IAdInfo, Tarvik::Sdk::Ads::IAdReward>(handlers, info,
                                                                                         reward, *logger);
    // The exception ends this raise, so the second handler is not called; it reaches the log once
    // as an error instead of the caller.
    EXPECT_EQ(called, (std::vector<std::string>{"first"}));
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("handler broke"), 1);
    EXPECT_FALSE(AdInfo("u", std::nullopt).PlacementName().has_value());
}

TEST(ApplovinMaxAdRevenueTest, MissingRevenueIsZeroWithAnErrorPrecision) {
    struct Case {
        double revenue;
        double expected;
        const char* precision;
    };
    // A revenue within a small tolerance of -1 counts as missing: -0.99995 is 0.00005 away and
    // becomes 0 with the precision error, while -0.9998 is 0.0002 away and passes unchanged,
    // negative though it is.
    for (const Case& c : {Case{-1, 0, "error"}, Case{-0.99995, 0, "error"}, Case{-0.9998, -0.9998, "exact"},
                          Case{0.0021, 0.0021, "exact"}}) {
        sim::MediationAdInfo info;
        info.AdUnitIdentifier = "unit";
        info.NetworkName = "net";
        info.Placement = "shop";
        info.Revenue = c.revenue;
        info.RevenuePrecision = "exact";
        const TarvikGames::AdRevenueData data = ApplovinMaxAdRevenue::CreateAdRevenueData(info);
        EXPECT_EQ(data.Revenue, c.expected) << c.revenue;
        EXPECT_EQ(data.Precision, c.precision) << c.revenue;
        EXPECT_EQ(data.AdPlatform, "AppLovin");
        EXPECT_EQ(data.Currency, "USD");
        EXPECT_EQ(data.AdUnitId, "unit");
        EXPECT_EQ(data.NetworkName, "net");
        EXPECT_EQ(data.AdPlacamentName, "shop");
        EXPECT_EQ(data.ImpressionId, "");
    }
}

} // namespace
