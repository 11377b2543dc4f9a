#pragma once

#include <string>
#include <string_view>

#include "kit/configuration/Json.h"

namespace Tarvik::Sdk::Configuration {

/// One change to one configuration record.
class IPatchOperation {
public:
    virtual ~IPatchOperation() = default;
    /// The configuration id of the record to change.
    virtual const std::string& TargetConfigId() const = 0;
    /// Changes the record; true when it changed. Throws when the change cannot be made.
    virtual bool ApplyTo(Json& config) const = 0;
    /// The operation's class name, for failure logs.
    virtual std::string_view Name() const = 0;
};

} // namespace Tarvik::Sdk::Configuration
