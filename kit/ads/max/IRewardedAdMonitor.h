#pragma once

#include <string>

#include "engine/async/Task.h"

namespace Tarvik::Sdk::MediationMax {

/// An add-on that has a say in every rewarded load and show; override only what it needs.
class IRewardedAdMonitor {
public:
    virtual ~IRewardedAdMonitor() = default;
    /// Prepares the monitor once, while the provider starts.
    virtual engine::Task<> Initialize() { co_return; }
    /// Work before a load of the unit reaches the SDK.
    virtual engine::Task<> BeforeAdLoadAsync(const std::string& /*adUnitId*/) { co_return; }
    /// False vetoes an ad that the SDK reported as loaded.
    virtual engine::Task<bool> ValidateAdLoadAsync(const std::string& /*adUnitId*/) { co_return true; }
    /// False vetoes a show of the loaded ad; answers at once.
    virtual bool ValidateAdCanShow(const std::string& /*adUnitId*/) { return true; }
    /// The unit's loaded ad is gone (shown, failed or thrown away).
    virtual void AdLoadConsumed(const std::string& /*adUnitId*/) {}
};

} // namespace Tarvik::Sdk::MediationMax
