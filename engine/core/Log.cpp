/*
 * Sends each line to standard error, if echo is on, and then to the sinks in the order they were
 * added. One mutex guards the sinks and the echo flag and stays locked during delivery, so lines
 * from several threads don't mix, and a sink must not call back into the log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool echo = true;
};

LogState& SharedLog() {
    static LogState state;
    return state;
}

} // namespace

void Log::Exception(const std::exception& e) {
    Write(LogLevel::Exception, e.what());
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = SharedLog();
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (LogSink* sink : state.sinks) {
        sink->Write(level, text);
    }
}

void Log::AddSink(LogSink* sink) {
    LogState& state = SharedLog();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& state = SharedLog();
    std::lock_guard lock(state.mutex);
    // Takes out every copy of a sink added twice. Once the lock is held no delivery is under way,
    // so the caller may delete the sink afterwards.
    std::erase(state.sinks, sink);
}

void Log::SetEchoToStderr(bool echo) {
    LogState& state = SharedLog();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

} // namespace engine
