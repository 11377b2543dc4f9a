/*
 * Registers itself as a sink of the engine log for its lifetime and keeps a copy of each line, so
 * a test can read or count them later. One mutex guards the list in writes, reads and clearing, so
 * lines may arrive from other threads meanwhile. Echo to standard error is off from the
 * constructor to the destructor.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::Log::SetEchoToStderr(false);
    engine::Log::AddSink(this);
}

LogCapture::~LogCapture() {
    engine::Log::RemoveSink(this);
    engine::Log::SetEchoToStderr(true);
}

void LogCapture::Write(engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it without the lock while more lines arrive.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const LogLine& line : lines_) {
        count += line.text == text ? 1 : 0;
    }
    return count;
}

int LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const LogLine& line : lines_) {
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

int LogCapture::CountAt(engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const LogLine& line : lines_) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace testing_support
