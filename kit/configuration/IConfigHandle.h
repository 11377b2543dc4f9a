#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace Tarvik::Sdk::Configuration {

/// What a reader of a configuration record holds: the record it accepted last, and word of newer ones.
template <typename T>
class IConfigHandle {
public:
    virtual ~IConfigHandle() = default;
    /// Raised when a newer record waits; the reader calls UpdateConfig when it is ready.
    virtual engine::Event<>& UpdateAvailable() = 0;
    /// The record the reader currently uses; never null.
    virtual const std::shared_ptr<const T>& Config() const = 0;
    /// Adopts the newest record.
    virtual void UpdateConfig() = 0;
};

} // namespace Tarvik::Sdk::Configuration
