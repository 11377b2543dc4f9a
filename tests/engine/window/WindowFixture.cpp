/*
 * Opens a front end over the test's engine, runs frames in it and keeps the last picture in memory
 * for pixel checks. Open must succeed before DrawOneFrame, and a frame must be drawn before At has
 * anything to read.
 */
#include "tests/engine/window/WindowFixture.h"

#include <gtest/gtest.h>

namespace testing_support {

void WindowFixture::SetUp() {
    if (!xvfb.Running()) {
        GTEST_SKIP() << "no X server for the window test: " << xvfb.Problem();
    }
}

void WindowFixture::TearDown() {
    // The front end was built on the engine, so it is destroyed before the base class takes the
    // engine down.
    frontEnd.reset();
    EngineTest::TearDown();
}

bool WindowFixture::Open(int w, int h) {
    engine::window::FrontEndSettings settings;
    settings.window.width = w;
    settings.window.height = h;
    settings.window.vsync = false;
    frontEnd = std::make_unique<engine::window::FrontEnd>(*engine, settings);
    return frontEnd->IsOpen();
}

void WindowFixture::DrawOneFrame() {
    float seconds = 0.0f;
    ASSERT_TRUE(frontEnd->BeginFrame(seconds));
    RunFrames(1);
    frontEnd->DrawFrame();
    pixels = frontEnd->Capture(width, height);
    frontEnd->Present();
}

Pixel WindowFixture::At(float x, float y) const {
    const int column = static_cast<int>(x);
    // The capture's first row is the top one, while y counts from the bottom: with a height of
    // 160, y 155 is row 4.
    const int row = height - 1 - static_cast<int>(y);
    const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

} // namespace testing_support
