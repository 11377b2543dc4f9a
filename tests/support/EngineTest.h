#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/culture/DateTime.h"
#include "tests/support/LogCapture.h"

namespace testing_support {

/// A fresh engine on a manual clock for every test, with its log captured, an in-memory key-value
/// store, a manual wall clock and every registered process-wide state reset.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    /// Destroys the engine while the test's members still exist, so OnDestroy may touch them.
    void TearDown() override;

    /// Runs frames of a fixed real length, advancing the manual clock (not the wall clock).
    void RunFrames(int count, float seconds = 1.0f / 60.0f);
    /// Runs frames until the condition holds; false when it never did within the frame limit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000,
                  float seconds = 1.0f / 60.0f);
    /// Runs frames (with real pauses, so worker threads get on) until the condition holds or 10 s pass.
    bool RunUntilReal(const std::function<bool()>& condition);
    /// A finger (id 0) down at a screen point for one frame, then up for one frame.
    void Tap(float x, float y);
    /// Moves the wall clock (dates, timers) forward.
    void AdvanceWallClock(double seconds) { wallClock = wallClock.AddSeconds(seconds); }

    LogCapture log;
    engine::ManualClock clock;
    /// What DateTime::Now answers during the test.
    engine::DateTime wallClock{2026, 3, 2, 10, 0, 0};
    std::unique_ptr<engine::Engine> engine;
};

} // namespace testing_support
