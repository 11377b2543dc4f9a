#pragma once

#include <string>

#include "engine/async/Task.h"

namespace Tarvik::Sdk::MediationMax {

/// What a full-screen provider asks of its format's monitor bundle.
class FullScreenAdMonitorBundle {
public:
    virtual ~FullScreenAdMonitorBundle() = default;
    virtual engine::Task<> Initialize() = 0;
    virtual engine::Task<> BeforeAdLoadAsync(std::string adUnitId) = 0;
    virtual engine::Task<bool> ValidateAdLoadAsync(std::string adUnitId) = 0;
    virtual bool ValidateAdCanShow(const std::string& adUnitId) = 0;
    virtual void AdLoadConsumed(const std::string& adUnitId) = 0;
};

} // namespace Tarvik::Sdk::MediationMax
