#pragma once

#include <atomic>
#include <string_view>

#include "engine/core/Log.h"

namespace app {

/// The program's log while it lives: every line carries the frame it belongs to; information goes to
/// standard output, warnings and errors to standard error. Lines may come from any thread.
class RunLog : public engine::LogSink {
public:
    RunLog();
    ~RunLog() override;
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    /// The frame that the following lines belong to.
    void SetFrame(int frame) { frame_ = frame; }

    void Write(engine::LogLevel level, std::string_view text) override;

private:
    std::atomic<int> frame_{0};
};

} // namespace app
