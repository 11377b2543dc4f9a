/*
 * Joins two separate bases: the template bundle does the work, and the interface lets a provider
 * use it without knowing the monitor type. Each override forwards to the bundle's method of the
 * same name.
 */
#pragma once

#include "kit/ads/max/AdMonitorBundle.h"
#include "kit/ads/max/FullScreenAdMonitorBundle.h"

namespace Tarvik::Sdk::MediationMax {

/// A full-screen format's monitors: the shared bundle behind the provider's interface.
template <typename Monitor>
class FormatAdMonitorBundle : public AdMonitorBundle<Monitor>, public FullScreenAdMonitorBundle {
public:
    FormatAdMonitorBundle(std::vector<std::shared_ptr<Monitor>> monitors,
                          std::shared_ptr<Logging::ILogger> logger, const char* monitorName)
        : AdMonitorBundle<Monitor>(std::move(monitors), std::move(logger), monitorName) {}

    // The base must be named here and in the overrides below; an unqualified call would find the
    // override itself and recurse without end.
    engine::Task<> Initialize() override { return AdMonitorBundle<Monitor>::Initialize(); }
    engine::Task<> BeforeAdLoadAsync(std::string adUnitId) override {
        return AdMonitorBundle<Monitor>::BeforeAdLoadAsync(std::move(adUnitId));
    }
    engine::Task<bool> ValidateAdLoadAsync(std::string adUnitId) override {
        return AdMonitorBundle<Monitor>::ValidateAdLoadAsync(std::move(adUnitId));
    }
    bool ValidateAdCanShow(const std::string& adUnitId) override {
        return AdMonitorBundle<Monitor>::ValidateAdCanShow(adUnitId);
    }
    void AdLoadConsumed(const std::string& adUnitId) override {
        AdMonitorBundle<Monitor>::AdLoadConsumed(adUnitId);
    }
};

} // namespace Tarvik::Sdk::MediationMax
