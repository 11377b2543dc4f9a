#pragma once

#include <memory>
#include <string_view>

#include "kit/core/ILogger.h"

namespace Tarvik::Sdk::Logging {

/// Makes loggers by category.
class ILoggerFactory {
public:
    virtual ~ILoggerFactory() = default;
    /// A logger for the category.
    virtual std::shared_ptr<ILogger> Create(std::string_view category) = 0;
};

} // namespace Tarvik::Sdk::Logging
