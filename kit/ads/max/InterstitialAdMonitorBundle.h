/*
 * Binds the shared monitor bundle to the interstitial monitor interface: the constructor takes
 * over the monitors and the logger and hands the base the interface's name as text, adding no
 * behaviour.
 */
#pragma once

#include "kit/ads/max/FormatAdMonitorBundle.h"
#include "kit/ads/max/IInterstitialAdMonitor.h"

namespace Tarvik::Sdk::MediationMax {

/// The interstitial provider's monitors.
class InterstitialAdMonitorBundle : public FormatAdMonitorBundle<IInterstitialAdMonitor> {
public:
    InterstitialAdMonitorBundle(std::vector<std::shared_ptr<IInterstitialAdMonitor>> monitors,
                                std::shared_ptr<Logging::ILogger> logger)
        : FormatAdMonitorBundle(std::move(monitors), std::move(logger), "IInterstitialAdMonitor") {}
};

} // namespace Tarvik::Sdk::MediationMax
