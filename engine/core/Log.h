#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error, Exception };

/// Receives every log line; sinks may be called from any thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    /// Called once per line, under the log's lock.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// The engine's log. Lines go to standard error and to every added sink.
class Log {
public:
    /// Logs an informational line.
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    /// Logs a warning.
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    /// Logs an error.
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    /// Logs an exception with its message.
    static void Exception(const std::exception& e);
    /// Logs an exception text (for exceptions that are not std::exception).
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

    /// Formats with fmt and logs at the given level.
    template <typename... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        Write(level, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Writes one line at a level.
    static void Write(LogLevel level, std::string_view text);

    /// Adds a sink; it receives lines until removed.
    static void AddSink(LogSink* sink);
    /// Removes a sink added before.
    static void RemoveSink(LogSink* sink);
    /// Turns the standard-error copy on or off (tests keep their output quiet).
    static void SetEchoToStderr(bool echo);
    /// Lower-case name of a level ("info", "warning", "error", "exception").
    static const char* LevelName(LogLevel level);
};

} // namespace engine
