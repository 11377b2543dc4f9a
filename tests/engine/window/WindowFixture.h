#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/window/FrontEnd.h"
#include "tests/support/EngineTest.h"
#include "tests/support/XvfbServer.h"

namespace testing_support {

/// One pixel of a capture.
struct Pixel {
    int r, g, b;
};

/// A window on a virtual display over the test's engine; skipped where no X server starts.
class WindowFixture : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Opens the window at a size in points (pixels on the virtual display).
    bool Open(int width, int height);
    /// Runs one engine frame in the window and reads back what it drew.
    void DrawOneFrame();
    /// The captured pixel at a screen point (from the bottom left).
    Pixel At(float x, float y) const;

    XvfbServer xvfb;
    std::unique_ptr<engine::window::FrontEnd> frontEnd;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

} // namespace testing_support
