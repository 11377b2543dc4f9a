/*
 * Joins the window, input and renderers to the engine's frame. After checking IsOpen, a caller
 * runs BeginFrame, the engine's own update with the seconds it gave, and EndFrame, until one of
 * the two returns false. BeginFrame handles events, follows the window's size and measures time;
 * EndFrame draws the world, the screens and the development overlay, then shows the picture or
 * saves it. Both halves share width_ and height_, the last usable drawable size in pixels.
 */
#include "engine/window/FrontEnd.h"

#include <SDL.h>

#include <chrono>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/document/DocumentSystem.h"
#include "engine/gl/GlCapture.h"
#include "engine/gl/GlScreenRenderer.h"
#include "engine/gl/GlWorldRenderer.h"
#include "engine/particles/ParticleService.h"
#include "engine/physics/InterpolatedPose.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UISystem.h"
#include "engine/window/DevOverlay.h"

namespace engine::window {

namespace {

constexpr float kMillisecondsPerSecond = 1000.0f;
// Frames per second when neither a target nor the display's rate is known.
constexpr int kFallbackRate = 60;

// Gives a reference to an empty list that lives as long as the process, for an engine without a
// particle service.
const std::vector<Component*>& NoSystems() {
    static const std::vector<Component*> none;
    return none;
}

// The same for an engine without a document system.
const std::vector<document::Document*>& NoDocuments() {
    static const std::vector<document::Document*> none;
    return none;
}

// The camera the window shows: the main camera, else the first enabled one.
const Camera* ShownCamera(Engine& engine) {
    if (const Camera* main = Camera::Main()) {
        return main;
    }
    const std::vector<Camera*>& cameras = engine.GetService<CameraService>().Cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

// Escape by itself, or Q with either Ctrl key.
bool IsQuitKey(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_ESCAPE || (key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL) != 0);
}

} // namespace

FrontEnd::FrontEnd(Engine& engine, const FrontEndSettings& settings)
    : engine_(engine), settings_(settings), window_(settings.window) {
    // A failure sets error_ and stops the set-up, leaving the members created further down null.
    // BeginFrame and EndFrame use those members unchecked, so they may be called only when IsOpen
    // is true.
    if (!window_.IsOpen()) {
        error_ = window_.Error();
        return;
    }
    // The renderers need the window's OpenGL context, so they are created only once the window is
    // open.
    renderer_ = std::make_unique<gl::GlWorldRenderer>();
    screens_ = std::make_unique<gl::GlScreenRenderer>();
    if (!renderer_->Valid() || !screens_->Valid()) {
        error_ = "the world's shaders do not build on this OpenGL";
        return;
    }
    // The service is lent a pointer into renderer_, which the destructor must take back.
    engine_.GetService<RenderService>().SetMeshUploader(&renderer_->Meshes());
    drawList_.SetPoseSource(&InterpolatedPose);
    overlay_ = std::make_unique<DevOverlay>(window_);
    // Without the font the screens still show, without their texts.
    font_.Load(settings_.font);
    // The clock starts after the loading above, so the first frame's time does not include it.
    lastTicks_ = SDL_GetPerformanceCounter();
    FollowSize();
}

FrontEnd::~FrontEnd() {
    if (RenderService* service = engine_.FindService<RenderService>()) {
        // The uploader is cleared only if it is still this renderer's; one set since then by other
        // code stays.
        if (renderer_ && service->GetMeshUploader() == &renderer_->Meshes()) {
            service->SetMeshUploader(nullptr);
        }
    }
}

bool FrontEnd::IsOpen() const {
    return error_.empty() && renderer_ != nullptr;
}

void FrontEnd::FollowSize() {
    int width = 0;
    int height = 0;
    int pointWidth = 0;
    int pointHeight = 0;
    window_.DrawableSize(width, height);
    window_.PointSize(pointWidth, pointHeight);
    // Points and pixels differ on a high-density display, for example 800 by 600 points over 1600
    // by 1200 pixels, so input is given both sizes.
    input_.SetSizes(pointWidth, pointHeight, width, height);
    // A size with a zero in it is passed over and the last usable one stays, so cameras and
    // renderers are not given an empty area. Screen is told only of real changes.
    if (width > 0 && height > 0 && (width != width_ || height != height_)) {
        width_ = width;
        height_ = height;
        Screen::SetSize(width, height);
    }
}

// When this returns false, seconds is not written and events still in the queue are left unread.
bool FrontEnd::BeginFrame(float& seconds) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Tested before the overlay sees the event, so the quit keys work while it is shown.
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && IsQuitKey(event.key))) {
            return false;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases made while another window has the focus may not arrive here, so held
                // input is cancelled before the engine hears of the loss.
                input_.CancelAll();
                engine_.SendApplicationFocus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine_.SendApplicationFocus(true);
            }
        }
        if (!overlay_->Feed(event)) {
            input_.Feed(event);
        }
    }
    if (Application::IsQuitRequested()) {
        return false;
    }
    // Must come before the camera loop, which copies width_ and height_.
    FollowSize();
    // Cameras project onto the window as it is now.
    for (Camera* camera : engine_.GetService<CameraService>().Cameras()) {
        if (camera->PixelWidth() != width_ || camera->PixelHeight() != height_) {
            camera->SetPixelSize(width_, height_);
        }
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The division is done in double and only the result is narrowed: 160000 ticks at 10 MHz give
    // 0.016 seconds.
    seconds = static_cast<float>(static_cast<double>(now - lastTicks_) /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
    lastTicks_ = now;
    lastFrameSeconds_ = seconds;
    return true;
}

bool FrontEnd::EndFrame() {
    DrawFrame();
    // Comparing with >= still takes the picture if the exact frame number was passed. The pixels
    // are read before any swap, since the back buffer's content is undefined after one. The caller
    // is told to stop whether or not the file was written; screenshotFailed_ keeps the outcome.
    if (!settings_.screenshot.empty() && Time::FrameCount() >= settings_.screenshotFrame) {
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> pixels = Capture(width, height);
        screenshotFailed_ = !gl::WritePng(settings_.screenshot, width, height, pixels);
        return false;
    }
    Present();
    return true;
}

void FrontEnd::DrawFrame() {
    FrameStats stats;
    stats.frameSeconds = lastFrameSeconds_;
    // The measured time covers building the draw list and adding the debug lines, not drawing
    // them. Without a camera the time and the culled count stay 0.
    const auto buildStart = std::chrono::steady_clock::now();
    const RenderService& render = engine_.GetService<RenderService>();
    stats.renderers = static_cast<int>(render.Renderers().size());
    if (const Camera* camera = ShownCamera(engine_)) {
        ParticleService* particles = engine_.FindService<ParticleService>();
        drawList_.SetBend(render.WorldBend());
        drawList_.Build(*camera, render.Renderers(),
                        particles != nullptr ? particles->Systems().Components() : NoSystems());
        if (DebugLines* lines = engine_.FindService<DebugLines>()) {
            drawList_.AddLines(lines->Current());
        }
        stats.drawListSeconds =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - buildStart).count();
        stats.culled = drawList_.Culled();
        renderer_->Draw(drawList_, width_, height_);
    } else {
        // Nothing looks at the world yet (a loading screen): the sky alone.
        renderer_->DrawSky(width_, height_);
    }
    // Runs without a camera too, so a loading screen shows over the sky; the screen list may
    // therefore be given a null camera.
    if (const UISystem* ui = engine_.FindService<UISystem>()) {
        const document::DocumentSystem* pages = engine_.FindService<document::DocumentSystem>();
        screenList_.SetCamera(ShownCamera(engine_));
        screenList_.Build(*ui, pages != nullptr ? pages->Documents() : NoDocuments(), font_, width_, height_);
        screens_->Draw(screenList_, font_, width_, height_);
    }
    // Both counts come from the world renderer after its draw; those of the screens are not
    // included. The overlay is drawn last so that it lies on top.
    stats.drawCalls = renderer_->DrawCalls();
    stats.meshBuffers = renderer_->Meshes().Count();
    overlay_->Draw(stats);
}

void FrontEnd::Present() {
    window_.Swap();
    // Without vertical sync the clock paces the frames to the target rate.
    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate()
                                                        : Application::DisplayRefreshRate();
    // Measured from lastTicks_, which BeginFrame set, so it covers the update, the drawing and the
    // swap. If the swap waited for the display, little or nothing is left to sleep.
    const float spent = static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) /
                                           static_cast<double>(SDL_GetPerformanceFrequency()));
    const float frame = 1.0f / static_cast<float>(rate > 0 ? rate : kFallbackRate);
    // Sleeps only when more than a millisecond is left. At 60 frames per second a frame is 16.67
    // ms: after 10 ms the delay is 6 ms, the fraction being cut off, and after 15.9 ms there is
    // none.
    if (spent + 1.0f / kMillisecondsPerSecond < frame) {
        SDL_Delay(static_cast<Uint32>((frame - spent) * kMillisecondsPerSecond));
    }
}

// Reads what was last drawn, at the size it was drawn with, so it belongs after DrawFrame and
// before Present.
std::vector<std::uint8_t> FrontEnd::Capture(int& width, int& height) {
    width = width_;
    height = height_;
    return gl::ReadPixels(width_, height_);
}

} // namespace engine::window
