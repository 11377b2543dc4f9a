/*
 * Binds the shared monitor bundle to banner monitors and gives it the interface's name as text;
 * the behaviour comes from the base class.
 */
#pragma once

#include "kit/ads/max/AdMonitorBundle.h"
#include "kit/ads/max/IBannerAdMonitor.h"

namespace Tarvik::Sdk::MediationMax {

/// The banner provider's monitors.
class BannerAdMonitorBundle : public AdMonitorBundle<IBannerAdMonitor> {
public:
    BannerAdMonitorBundle(std::vector<std::shared_ptr<IBannerAdMonitor>> monitors,
                          std::shared_ptr<Logging::ILogger> logger)
        : AdMonitorBundle(std::move(monitors), std::move(logger), "IBannerAdMonitor") {}
};

} // namespace Tarvik::Sdk::MediationMax
