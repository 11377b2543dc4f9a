#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/font/FontAtlas.h"
#include "engine/render/DrawList.h"
#include "engine/screendraw/ScreenDrawList.h"
#include "engine/window/InputBridge.h"
#include "engine/window/Window.h"

namespace engine {
class Engine;
namespace gl {
class GlScreenRenderer;
class GlWorldRenderer;
} // namespace gl
} // namespace engine

namespace engine::window {

class DevOverlay;

/// How a windowed run starts and ends.
struct FrontEndSettings {
    WindowSettings window;
    /// Where to write a PNG of the window at screenshotFrame (empty for none).
    std::filesystem::path screenshot;
    /// The frame (engine frame count) after which the screenshot is taken and the run ends.
    int screenshotFrame = 1;
    /// The TrueType font of screen texts (Debian's fonts-dejavu-core).
    std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

/// The windowed build over an engine: a window, its input fed to the engine, the world drawn from the
/// main camera, the development overlay, and real time. A run calls BeginFrame, runs the engine's
/// frame, then EndFrame, for as long as both say to go on.
class FrontEnd {
public:
    FrontEnd(Engine& engine, const FrontEndSettings& settings);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    /// True when the window opened with working shaders.
    bool IsOpen() const;
    /// Why it did not open.
    const std::string& Error() const { return error_; }

    /// Feeds the window's events to the engine's input, follows its size (screen, cameras), and says how
    /// many real seconds passed since the previous frame. False once the window was closed or a quit key
    /// (Escape, Ctrl+Q) was pressed.
    bool BeginFrame(float& seconds);
    /// Draws the frame and shows it; after the screenshot frame, writes the picture and answers false.
    bool EndFrame();
    /// True once the screenshot was due and could not be written (logged).
    bool ScreenshotFailed() const { return screenshotFailed_; }
    /// Draws the frame without showing it: the world from the shown camera (the sky alone without one),
    /// the screens and document pages over it, then the overlay.
    void DrawFrame();
    /// Shows the drawn frame, then waits out the rest of the frame's time when frames come too fast.
    void Present();
    /// The drawn, not yet shown frame's pixels, RGBA8 top row first, and their size.
    std::vector<std::uint8_t> Capture(int& width, int& height);
    /// The draw list of the last frame.
    const DrawList& LastDrawList() const { return drawList_; }
    /// The screens' draw list of the last frame.
    const ScreenDrawList& LastScreenDrawList() const { return screenList_; }

private:
    void FollowSize();

    Engine& engine_;
    FrontEndSettings settings_;
    Window window_;
    std::unique_ptr<gl::GlWorldRenderer> renderer_;
    std::unique_ptr<gl::GlScreenRenderer> screens_;
    std::unique_ptr<DevOverlay> overlay_;
    InputBridge input_;
    DrawList drawList_;
    FontAtlas font_;
    ScreenDrawList screenList_;
    std::string error_;
    std::uint64_t lastTicks_ = 0;
    float lastFrameSeconds_ = 0.0f;
    bool screenshotFailed_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine::window
