/*
 * Copies an ad report into a revenue record with a fixed platform and currency, replacing the
 * unknown-revenue marker so it cannot count as a negative amount.
 */
#include "kit/ads/max/ApplovinMaxAdRevenue.h"

#include <cmath>

namespace Tarvik::Sdk::MediationMax {

namespace {

// The SDK reports -1 when it does not know the revenue.
constexpr double kMissingRevenue = -1;
constexpr double kMissingTolerance = 0.0001;

} // namespace

TarvikGames::AdRevenueData ApplovinMaxAdRevenue::CreateAdRevenueData(const sim::MediationAdInfo& adInfo) {
    TarvikGames::AdRevenueData data;
    // A revenue of -1.00005 is 0.00005 away and counts as missing; -0.99 is 0.01 away and passes
    // through.
    const bool missing = std::abs(adInfo.Revenue - kMissingRevenue) <= kMissingTolerance;
    data.AdPlatform = "AppLovin";
    data.Currency = "USD";
    data.AdUnitId = adInfo.AdUnitIdentifier;
    data.NetworkName = adInfo.NetworkName;
    data.AdPlacamentName = adInfo.Placement;
    data.Revenue = missing ? 0 : adInfo.Revenue;
    data.Precision = missing ? "error" : adInfo.RevenuePrecision;
    return data;
}

} // namespace Tarvik::Sdk::MediationMax
