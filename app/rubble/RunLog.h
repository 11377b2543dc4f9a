#pragma once

#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace app {

/// The program's log while it lives: every line carries the frame it belongs to; information goes to
/// standard output, warnings and errors to standard error, each as it is written. A warning or error
/// that comes again is not repeated; when the log closes it says how often each such line came. Lines
/// may come from any thread.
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
    /// How often each warning or error line came; at most kMaxRemembered lines are remembered.
    std::map<std::pair<engine::LogLevel, std::string>, int> repeats_;
};

} // namespace app
