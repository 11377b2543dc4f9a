#pragma once

#include <string>

#include "engine/async/Task.h"
#include "kit/quill/BannerStyle.h"

namespace Tarvik::Sdk::MediationMax {

/// An add-on that has a say in every banner load; override only what it needs.
class IBannerAdMonitor {
public:
    virtual ~IBannerAdMonitor() = default;
    /// Prepares the monitor once, while the provider starts.
    virtual engine::Task<> Initialize() { co_return; }
    /// Work before a load of the unit reaches the SDK.
    virtual engine::Task<> BeforeAdLoadAsync(const std::string& /*adUnitId*/,
                                             const Ads::IReadOnlyBannerStyle& /*bannerStyle*/) {
        co_return;
    }
    /// False vetoes a banner that the SDK reported as loaded.
    virtual engine::Task<bool> ValidateAdLoadAsync(const std::string& /*adUnitId*/) { co_return true; }
    /// The unit's banner is gone (its load failed or it was destroyed).
    virtual void AdLoadConsumed(const std::string& /*adUnitId*/) {}
};

} // namespace Tarvik::Sdk::MediationMax
