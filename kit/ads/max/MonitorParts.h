#pragma once

#include <string>

#include "kit/ads/max/IInterstitialAdMonitor.h"
#include "kit/ads/max/IRewardedAdMonitor.h"

namespace Tarvik::Sdk::MediationMax {

// The interstitial and rewarded interfaces share their signatures; these parts give each its own body.
/// The interstitial side of a monitor that serves several formats.
class InterstitialMonitorPart : public IInterstitialAdMonitor {
public:
    engine::Task<> Initialize() override { return InitializeInterstitial(); }
    engine::Task<> BeforeAdLoadAsync(const std::string& adUnitId) override {
        return BeforeInterstitialLoad(adUnitId);
    }

protected:
    virtual engine::Task<> InitializeInterstitial() = 0;
    virtual engine::Task<> BeforeInterstitialLoad(const std::string& adUnitId) = 0;
};

/// The rewarded side of a monitor that serves several formats.
class RewardedMonitorPart : public IRewardedAdMonitor {
public:
    engine::Task<> BeforeAdLoadAsync(const std::string& adUnitId) override {
        return BeforeRewardedLoad(adUnitId);
    }

protected:
    virtual engine::Task<> BeforeRewardedLoad(const std::string& adUnitId) = 0;
};

} // namespace Tarvik::Sdk::MediationMax
