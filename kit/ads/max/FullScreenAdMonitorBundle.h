#pragma once

#include <string>

#include "engine/async/Task.h"

namespace Tarvik::Sdk::MediationMax {

/// What a full-screen provider asks of its format's monitor bundle.
class FullScreenAdMonitorBundle {
public:
    virtual ~FullScreenAdMonitorBundle() = default;
    /// Prepares every monitor, one after the other.
    virtual engine::Task<> Initialize() = 0;
    /// Every monitor's preparation of a load, all at once.
    virtual engine::Task<> BeforeAdLoadAsync(std::string adUnitId) = 0;
    /// True when no monitor vetoes the loaded ad.
    virtual engine::Task<bool> ValidateAdLoadAsync(std::string adUnitId) = 0;
    /// True when no monitor vetoes the show.
    virtual bool ValidateAdCanShow(const std::string& adUnitId) = 0;
    /// Tells every monitor that the unit's loaded ad is gone.
    virtual void AdLoadConsumed(const std::string& adUnitId) = 0;
};

} // namespace Tarvik::Sdk::MediationMax
