#pragma once

#include "kit/ads/appharbr/AppHarbrAdMonitor.h"
#include "kit/ads/max/IBannerAdMonitor.h"
#include "kit/ads/max/IInterstitialAdMonitor.h"
#include "kit/ads/max/IRewardedAdMonitor.h"

namespace Tarvik::Sdk::AppHarbrMax {

/// Registers the three monitors with the mediation module and the record with the store; before the kit
/// starts.
void RegisterAppHarbrMonitors();

/// The banner monitor: watches a banner unit until the banner is gone.
class AppHarbrBannerAdMonitor : public MediationMax::IBannerAdMonitor, AppHarbrAdMonitor {
public:
    AppHarbrBannerAdMonitor();
    engine::Task<> Initialize() override { return InitializeMonitor(); }
    engine::Task<> BeforeAdLoadAsync(const std::string& adUnitId,
                                     const Ads::IReadOnlyBannerStyle& bannerStyle) override;
    engine::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) override { return Verdict(adUnitId); }
    /// Stops the watch, so the next load watches again.
    void AdLoadConsumed(const std::string& adUnitId) override;
};

/// The interstitial monitor.
class AppHarbrInterstitialAdMonitor : public MediationMax::IInterstitialAdMonitor, AppHarbrAdMonitor {
public:
    AppHarbrInterstitialAdMonitor();
    engine::Task<> Initialize() override { return InitializeMonitor(); }
    engine::Task<> BeforeAdLoadAsync(const std::string& adUnitId) override;
    engine::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) override { return Verdict(adUnitId); }
    bool ValidateAdCanShow(const std::string& adUnitId) override { return AllowShow(adUnitId); }
};

/// The rewarded monitor.
class AppHarbrRewardedAdMonitor : public MediationMax::IRewardedAdMonitor, AppHarbrAdMonitor {
public:
    AppHarbrRewardedAdMonitor();
    engine::Task<> Initialize() override { return InitializeMonitor(); }
    engine::Task<> BeforeAdLoadAsync(const std::string& adUnitId) override;
    engine::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) override { return Verdict(adUnitId); }
    bool ValidateAdCanShow(const std::string& adUnitId) override { return AllowShow(adUnitId); }
};

} // namespace Tarvik::Sdk::AppHarbrMax
