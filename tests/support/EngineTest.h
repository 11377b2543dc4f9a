#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

namespace testing_support {

/// A fresh engine on a manual clock for every test, with its log captured.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    /// Destroys the engine while the test's members still exist, so OnDestroy may touch them.
    void TearDown() override;

    /// Runs frames of a fixed real length, advancing the manual clock.
    void RunFrames(int count, float seconds = 1.0f / 60.0f);
    /// Runs frames until the condition holds; false when it never did within the frame limit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000,
                  float seconds = 1.0f / 60.0f);

    LogCapture log;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace testing_support
