#include "tests/support/EngineTest.h"

namespace testing_support {

EngineTest::EngineTest() : engine(std::make_unique<engine::Engine>(&clock)) {}

EngineTest::~EngineTest() {
    engine.reset();
}

void EngineTest::TearDown() {
    engine.reset();
}

void EngineTest::RunFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        clock.Advance(seconds);
        engine->Frame(seconds);
    }
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, int maxFrames, float seconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        RunFrames(1, seconds);
    }
    return condition();
}

} // namespace testing_support
