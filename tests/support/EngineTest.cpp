/*
 * Builds a fresh engine around each test and drives it frame by frame on a manual clock. The
 * constructor resets process-wide state first, then installs the in-memory store and the wall
 * clock, and makes the engine last, so the engine starts with them in place.
 */
#include "tests/support/EngineTest.h"

#include <chrono>
#include <thread>

#include "engine/core/ProcessStateRegistry.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformHooks.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"

namespace testing_support {

EngineTest::EngineTest() {
    engine::ProcessStateRegistry::ResetAll();
    engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    engine::DateTime::SetNowFunction([this] { return wallClock; });
    engine = std::make_unique<engine::Engine>(&clock);
    engine::InstallPlatformHooks(*engine);
}

EngineTest::~EngineTest() {
    engine.reset();
    // The installed function captures this fixture, so it has to go before the fixture does.
    engine::DateTime::SetNowFunction(nullptr);
    engine::ProcessStateRegistry::ResetAll();
}

void EngineTest::TearDown() {
    engine.reset();
}

void EngineTest::Tap(float x, float y) {
    engine::Input::PressTouch(0, x, y);
    RunFrames(1);
    engine::Input::ReleaseTouch(0);
    RunFrames(1);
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
    // Checks once more after the last frame, so a condition met by that frame counts, and
    // maxFrames 0 still tests it once.
    return condition();
}

bool EngineTest::RunUntilReal(const std::function<bool()>& condition) {
    // Uses real time, as the manual clock moves only with frames. Each round adds 1/60 s of engine
    // time but may take little more than 2 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) {
            return true;
        }
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

} // namespace testing_support
