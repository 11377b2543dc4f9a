#pragma once

#include <memory>
#include <string_view>

#include "kit/core/ILoggerFactory.h"

namespace Tarvik::Sdk::Logging {

/// Where the kit's modules get their loggers. Until the kit core installs its own factory, loggers
/// come from a fallback that writes to the engine log.
class LoggerFactory {
public:
    /// A logger of the category from the current factory.
    static std::shared_ptr<ILogger> Create(std::string_view category);
    /// The current factory.
    static std::shared_ptr<ILoggerFactory> Instance();
    /// Installs a factory; null puts the fallback back. Loggers made before keep their factory's output.
    static void SetInstance(std::shared_ptr<ILoggerFactory> factory);
};

} // namespace Tarvik::Sdk::Logging
