#include "app/rubble/RunLog.h"

#include <cstdio>

namespace app {

namespace {
/// Enough for every distinct problem of a broken run; beyond it lines are written as they come, so a
/// run that logs without end does not also grow without end.
constexpr std::size_t kMaxRemembered = 10000;
} // namespace

RunLog::RunLog() {
    engine::Log::SetEchoToStderr(false);
    engine::Log::AddSink(this);
}

RunLog::~RunLog() {
    engine::Log::RemoveSink(this);
    engine::Log::SetEchoToStderr(true);
    for (const auto& [line, count] : repeats_) {
        if (count > 1) {
            std::fprintf(stderr, "[%s] this line came %d times in all: %s\n",
                         engine::Log::LevelName(line.first), count, line.second.c_str());
        }
    }
    std::fflush(stderr);
}

void RunLog::Write(engine::LogLevel level, std::string_view text) {
    std::FILE* out = level == engine::LogLevel::Info ? stdout : stderr;
    if (out == stderr) {
        // The log calls its sinks under its lock, one line at a time.
        auto seen = repeats_.find({level, std::string(text)});
        if (seen != repeats_.end()) {
            ++seen->second;
            return;
        }
        if (repeats_.size() < kMaxRemembered) {
            repeats_.emplace(std::make_pair(level, std::string(text)), 1);
        }
        // Keeps the order when both streams go to one place.
        std::fflush(stdout);
    }
    std::fprintf(out, "[%s] frame %d: %.*s\n", engine::Log::LevelName(level), frame_.load(),
                 static_cast<int>(text.size()), text.data());
    // Redirected output is buffered; a crash must not take the lines before it along.
    std::fflush(out);
}

} // namespace app
