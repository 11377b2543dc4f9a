#pragma once

#include "kit/ads/max/AdMonitorBundle.h"
#include "kit/ads/max/IRewardedAdMonitor.h"

namespace Tarvik::Sdk::MediationMax {

/// The rewarded provider's monitors.
class RewardedAdMonitorBundle : public AdMonitorBundle<IRewardedAdMonitor> {
public:
    RewardedAdMonitorBundle(std::vector<std::shared_ptr<IRewardedAdMonitor>> monitors,
                            std::shared_ptr<Logging::ILogger> logger)
        : AdMonitorBundle(std::move(monitors), std::move(logger), "IRewardedAdMonitor") {}
};

} // namespace Tarvik::Sdk::MediationMax
