#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

/// One captured log line.
struct LogLine {
    engine::LogLevel level;
    std::string text;
};

/// Captures every log line while alive and silences standard error.
class LogCapture : public engine::LogSink {
public:
    LogCapture();
    ~LogCapture() override;

    void Write(engine::LogLevel level, std::string_view text) override;

    /// Every line captured so far.
    std::vector<LogLine> Lines() const;
    /// Number of lines equal to the text at any level.
    int Count(std::string_view text) const;
    /// Number of lines containing the fragment at any level.
    int CountContaining(std::string_view fragment) const;
    /// Number of lines at a level.
    int CountAt(engine::LogLevel level) const;
    /// Drops what was captured.
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace testing_support
