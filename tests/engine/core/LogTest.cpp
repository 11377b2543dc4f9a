/*
 * Checks that a log capture receives information, warning, error and exception messages, the last
 * from another thread.
 */
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

TEST(LogTest, SinkSeesEveryLevelFromEveryThread) {
    testing_support::LogCapture log;
    engine::Log::Info("a");
    engine::Log::Warning("b");
    engine::Log::Format(engine::LogLevel::Error, "c {}", 1);
    std::thread worker([] { engine::Log::Exception(std::runtime_error("boom")); });
    // Joining first makes the exception the fourth line and ends all writing before the lines are
    // read.
    worker.join();

    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Count("c 1"), 1);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Exception), 1);
    EXPECT_EQ(log.Lines()[3].text, "boom");
}

} // namespace
