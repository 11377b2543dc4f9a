#pragma once

#include <string>

#include "kit/core/ILoggerFactory.h"

namespace Tarvik::Sdk::Logging {

/// Writes a category's messages to the engine log as "[category] message".
class EngineLogger : public ILogger {
public:
    /// A logger of the category.
    explicit EngineLogger(std::string category);
    /// Writes to the engine log; trace goes out at information level.
    void Log(LogLevel level, std::string_view message, const std::exception* exception) override;

private:
    std::string category_;
};

/// The fallback factory: every logger writes to the engine log.
class EngineLoggerFactory : public ILoggerFactory {
public:
    /// A new engine logger for the category.
    std::shared_ptr<ILogger> Create(std::string_view category) override;
};

} // namespace Tarvik::Sdk::Logging
