#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ads/max/AppLovinPreInitializationService.h"
#include "kit/ads/max/IBannerAdMonitor.h"
#include "kit/ads/max/MonitorParts.h"
#include "kit/core/ILogger.h"

namespace Tarvik::Sdk::MediationMax {

/// Calls every pre-initialisation service in turn and contains their failures.
class PreInitializationController {
public:
    PreInitializationController(
        std::vector<std::shared_ptr<TarvikGames::AppLovinPreInitializationService>> services,
        std::shared_ptr<Logging::ILogger> logger);
    /// Each service's BeforeInitialization; one that throws is logged and skipped.
    void BeforeInitialization();
    engine::Task<> BeforeInterstitialAdLoad(std::string adUnitId);
    engine::Task<> BeforeBannerAdLoad(std::string adUnitId);
    engine::Task<> BeforeRewardedVideoAdLoad(std::string adUnitId);

private:
    using LoadStep = engine::Task<> (TarvikGames::AppLovinPreInitializationService::*)(std::string);
    /// Runs the step of every service one after the other; a failure is logged and skipped.
    engine::Task<> BeforeLoad(LoadStep step, std::string adUnitId, const char* failureText);

    const std::vector<std::shared_ptr<TarvikGames::AppLovinPreInitializationService>> _services;
    std::shared_ptr<Logging::ILogger> _logger;
};

/// A monitor of all three formats that hands the loads to the pre-initialisation services.
class PreInitializationAdMonitor : public InterstitialMonitorPart,
                                   public RewardedMonitorPart,
                                   public IBannerAdMonitor {
public:
    /// Takes the services registered now.
    PreInitializationAdMonitor();

    /// Banner loads go to the services with the unit only.
    engine::Task<> BeforeAdLoadAsync(const std::string& adUnitId, const Ads::IReadOnlyBannerStyle&) override;

protected:
    /// The services' BeforeInitialization, once through the interstitial bundle.
    engine::Task<> InitializeInterstitial() override;
    engine::Task<> BeforeInterstitialLoad(const std::string& adUnitId) override;
    engine::Task<> BeforeRewardedLoad(const std::string& adUnitId) override;

private:
    std::shared_ptr<PreInitializationController> _controller;
};

} // namespace Tarvik::Sdk::MediationMax
