#pragma once

#include <any>

namespace Tarvik::Sdk::Configuration {

/// What the handle store sees of a handle.
class INotifyConfigChanged {
public:
    virtual ~INotifyConfigChanged() = default;
    /// Delivers a newer record, held as std::shared_ptr<const T> for the handle's T.
    virtual void NotifyConfigChange(const std::any& config) = 0;
};

} // namespace Tarvik::Sdk::Configuration
