#include "app/rubble/RunLog.h"

#include <cstdio>

namespace app {

RunLog::RunLog() {
    engine::Log::SetEchoToStderr(false);
    engine::Log::AddSink(this);
}

RunLog::~RunLog() {
    engine::Log::RemoveSink(this);
    engine::Log::SetEchoToStderr(true);
}

void RunLog::Write(engine::LogLevel level, std::string_view text) {
    std::FILE* out = level == engine::LogLevel::Info ? stdout : stderr;
    if (out == stderr) {
        // Keeps the order when both streams go to one place.
        std::fflush(stdout);
    }
    std::fprintf(out, "[%s] frame %d: %.*s\n", engine::Log::LevelName(level), frame_.load(),
                 static_cast<int>(text.size()), text.data());
}

} // namespace app
