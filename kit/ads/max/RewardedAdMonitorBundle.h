/*
 * Binds the shared monitor bundle to the rewarded interface, adding no behaviour of its own.
 */
#pragma once

#include "kit/ads/max/FormatAdMonitorBundle.h"
#include "kit/ads/max/IRewardedAdMonitor.h"

namespace Tarvik::Sdk::MediationMax {

/// The rewarded provider's monitors.
class RewardedAdMonitorBundle : public FormatAdMonitorBundle<IRewardedAdMonitor> {
public:
    // The base receives the interface name as plain text, so a rename must change it here too.
    RewardedAdMonitorBundle(std::vector<std::shared_ptr<IRewardedAdMonitor>> monitors,
                            std::shared_ptr<Logging::ILogger> logger)
        : FormatAdMonitorBundle(std::move(monitors), std::move(logger), "IRewardedAdMonitor") {}
};

} // namespace Tarvik::Sdk::MediationMax
