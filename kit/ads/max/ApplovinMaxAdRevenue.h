#pragma once

#include "kit/quill/AdRevenueData.h"
#include "kit/sim/MediationAdInfo.h"

namespace Tarvik::Sdk::MediationMax {

/// Turns the mediation SDK's revenue report into the kit core's revenue record.
class ApplovinMaxAdRevenue {
public:
    /// The record of the report; a revenue within 0.0001 of -1 counts as missing (0, precision "error").
    static TarvikGames::AdRevenueData CreateAdRevenueData(const sim::MediationAdInfo& adInfo);
};

} // namespace Tarvik::Sdk::MediationMax
