#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "kit/core/ILogger.h"

namespace Tarvik::Sdk::MediationMax {

/// Fans a provider's calls out to every monitor of its format and keeps the provider safe from them: a
/// monitor that throws or fails is logged and counts as no objection (validations) or as done.
/// Monitor is the format's monitor interface; its name goes into the log texts.
template <typename Monitor>
class AdMonitorBundle {
public:
    AdMonitorBundle(std::vector<std::shared_ptr<Monitor>> monitors, std::shared_ptr<Logging::ILogger> logger,
                    std::string interfaceName)
        : _monitors(std::move(monitors)), _logger(std::move(logger)),
          interfaceName_(std::move(interfaceName)) {}

    /// Prepares every monitor, one after the other.
    engine::Task<> Initialize() {
        for (const std::shared_ptr<Monitor>& monitor : _monitors) {
            try {
                co_await monitor->Initialize();
            } catch (const std::exception& error) {
                LogFailure("Exception while calling", "Initialize", error);
            }
        }
    }

    /// Starts every monitor's preparation before waiting for any, then waits for all; the first failure
    /// in list order is logged once.
    template <typename... Extra>
    engine::Task<> BeforeAdLoadAsync(std::string adUnitId, const Extra&... extra) {
        std::vector<std::optional<engine::Task<>>> started;
        std::exception_ptr firstFailure;
        std::vector<std::exception_ptr> thrown(_monitors.size());
        for (std::size_t i = 0; i < _monitors.size(); ++i) {
            try {
                started.emplace_back(_monitors[i]->BeforeAdLoadAsync(adUnitId, extra...));
            } catch (...) {
                started.emplace_back(std::nullopt);
                thrown[i] = std::current_exception();
            }
        }
        for (std::size_t i = 0; i < started.size(); ++i) {
            if (started[i]) {
                try {
                    co_await *started[i];
                } catch (...) {
                    thrown[i] = std::current_exception();
                }
            }
            if (thrown[i] && !firstFailure) {
                firstFailure = thrown[i];
            }
        }
        if (firstFailure) {
            try {
                std::rethrow_exception(firstFailure);
            } catch (const std::exception& error) {
                LogFailure("Error while calling", "BeforeAdLoadAsync", error);
            } catch (...) {
                _logger->LogError("Error while calling " + interfaceName_ + ".BeforeAdLoadAsync");
            }
        }
    }

    /// True when no monitor vetoes the loaded ad; every monitor is asked, one after the other.
    engine::Task<bool> ValidateAdLoadAsync(std::string adUnitId) {
        bool valid = true;
        for (const std::shared_ptr<Monitor>& monitor : _monitors) {
            try {
                const bool answer = co_await monitor->ValidateAdLoadAsync(adUnitId);
                valid = valid && answer;
            } catch (const std::exception& error) {
                LogFailure("Exception while calling", "ValidateAdLoadAsync", error);
            }
        }
        co_return valid;
    }

    /// True when no monitor vetoes the show; every monitor is asked (full-screen formats).
    bool ValidateAdCanShow(const std::string& adUnitId) {
        bool result = true;
        for (const std::shared_ptr<Monitor>& monitor : _monitors) {
            try {
                result = monitor->ValidateAdCanShow(adUnitId) && result;
            } catch (const std::exception& error) {
                LogFailure("Exception while calling", "ValidateAdCanShow", error);
            }
        }
        return result;
    }

    /// Tells every monitor that the unit's loaded ad is gone.
    void AdLoadConsumed(const std::string& adUnitId) {
        for (const std::shared_ptr<Monitor>& monitor : _monitors) {
            try {
                monitor->AdLoadConsumed(adUnitId);
            } catch (const std::exception& error) {
                LogFailure("Exception while calling", "AdLoadConsumed", error);
            }
        }
    }

private:
    void LogFailure(const std::string& lead, const std::string& operation, const std::exception& error) {
        _logger->LogError(lead + " " + interfaceName_ + "." + operation, error);
    }

    const std::vector<std::shared_ptr<Monitor>> _monitors;
    std::shared_ptr<Logging::ILogger> _logger;
    std::string interfaceName_;
};

} // namespace Tarvik::Sdk::MediationMax
