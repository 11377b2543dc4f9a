#pragma once

#include "kit/ads/max/AdMonitorBundle.h"
#include "kit/ads/max/FullScreenAdMonitorBundle.h"
#include "kit/ads/max/IRewardedAdMonitor.h"

namespace Tarvik::Sdk::MediationMax {

/// The rewarded provider's monitors.
class RewardedAdMonitorBundle : public AdMonitorBundle<IRewardedAdMonitor>, public FullScreenAdMonitorBundle {
public:
    RewardedAdMonitorBundle(std::vector<std::shared_ptr<IRewardedAdMonitor>> monitors,
                            std::shared_ptr<Logging::ILogger> logger)
        : AdMonitorBundle(std::move(monitors), std::move(logger), "IRewardedAdMonitor") {}

    engine::Task<> Initialize() override { return AdMonitorBundle::Initialize(); }
    engine::Task<> BeforeAdLoadAsync(std::string adUnitId) override {
        return AdMonitorBundle::BeforeAdLoadAsync(std::move(adUnitId));
    }
    engine::Task<bool> ValidateAdLoadAsync(std::string adUnitId) override {
        return AdMonitorBundle::ValidateAdLoadAsync(std::move(adUnitId));
    }
    bool ValidateAdCanShow(const std::string& adUnitId) override {
        return AdMonitorBundle::ValidateAdCanShow(adUnitId);
    }
    void AdLoadConsumed(const std::string& adUnitId) override { AdMonitorBundle::AdLoadConsumed(adUnitId); }
};

} // namespace Tarvik::Sdk::MediationMax
