#pragma once

#include <exception>
#include <string_view>

namespace Tarvik::Sdk::Logging {

/// Severity of a kit log message.
enum class LogLevel { Trace = 0, Info = 1000, Warning = 2000, Error = 3000 };

/// A logger of one category; the kit's modules log only through these.
class ILogger {
public:
    virtual ~ILogger() = default;
    /// Writes one message; exception may be null.
    virtual void Log(LogLevel level, std::string_view message, const std::exception* exception) = 0;

    /// Writes a trace message.
    void LogTrace(std::string_view message) { Log(LogLevel::Trace, message, nullptr); }
    /// Writes an informational message.
    void LogInfo(std::string_view message) { Log(LogLevel::Info, message, nullptr); }
    /// Writes a warning.
    void LogWarning(std::string_view message) { Log(LogLevel::Warning, message, nullptr); }
    /// Writes an error.
    void LogError(std::string_view message) { Log(LogLevel::Error, message, nullptr); }
    /// Writes an error with the exception that caused it.
    void LogError(std::string_view message, const std::exception& exception) {
        Log(LogLevel::Error, message, &exception);
    }
};

} // namespace Tarvik::Sdk::Logging
