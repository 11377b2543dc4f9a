#pragma once

#include <string>

#include "engine/core/Log.h"
#include "kit/configuration/ConfigSerializer.h"
#include "kit/configuration/IConfigHandle.h"
#include "kit/configuration/INotifyConfigChanged.h"

namespace Tarvik::Sdk::Configuration {

/// A handle on a record of class T. It keeps its adopted record until the reader calls UpdateConfig;
/// only the newest delivered record waits.
template <ConfigRecord T>
class ConfigHandle final : public IConfigHandle<T>, public INotifyConfigChanged {
public:
    /// A handle up to date with the record.
    explicit ConfigHandle(std::shared_ptr<const T> config)
        : config_(config), latestConfig_(std::move(config)) {}

    engine::Event<>& UpdateAvailable() override { return updateAvailable_; }
    const std::shared_ptr<const T>& Config() const override { return config_; }
    void UpdateConfig() override {
        config_ = latestConfig_;
        isUpToDate_ = true;
    }

    /// False while a newer record waits.
    bool IsUpToDate() const { return isUpToDate_; }

    /// Keeps the record as the newest and raises UpdateAvailable; a record of another class, or none, is
    /// refused with a warning and changes nothing.
    void NotifyConfigChange(const std::any& config) override {
        const auto* record = std::any_cast<std::shared_ptr<const T>>(&config);
        if (record == nullptr || *record == nullptr) {
            engine::Log::Warning("Failed to notify config change.\nExpected a record of " +
                                 std::string(ConfigTraits<T>::FullName) + ".");
            return;
        }
        latestConfig_ = *record;
        isUpToDate_ = false;
        try {
            updateAvailable_.Invoke();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        } catch (...) {
            engine::Log::Exception(std::string_view("Unknown exception in UpdateAvailable"));
        }
    }

private:
    engine::Event<> updateAvailable_;
    std::shared_ptr<const T> config_;
    bool isUpToDate_ = true;
    std::shared_ptr<const T> latestConfig_;
};

} // namespace Tarvik::Sdk::Configuration
