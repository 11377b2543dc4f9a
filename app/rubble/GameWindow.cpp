/*
 * Ties a windowed run to the engine's front end and sound device, or refuses when RUBBLE_WINDOW is
 * off. Open is the only way to get an object: it builds the front end, gives up if that did not
 * open, and only then tries the sound device. The per-frame calls pass straight through to the
 * front end. The window owns the sound device but the engine's audio service plays through it, so
 * the engine has to outlive the window.
 */
#include "app/rubble/GameWindow.h"

#if RUBBLE_WINDOW
#include "engine/audio/AudioService.h"
#include "engine/audiodevice/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/window/FrontEnd.h"
#endif

namespace app {

#if RUBBLE_WINDOW

// Detaches the device from the audio service before the members are destroyed, or the service
// would keep a pointer to a freed device. Without sound nothing was attached, so the engine is
// left alone.
GameWindow::~GameWindow() {
    if (audio_) {
        engine_->GetService<engine::AudioService>().SetBackend(nullptr);
    }
}

std::unique_ptr<GameWindow> GameWindow::Open(engine::Engine& engine, const HeadlessOptions& options,
                                             std::string& error) {
    engine::window::FrontEndSettings settings;
    settings.window.width = options.width;
    settings.window.height = options.height;
    settings.screenshot = options.screenshot;
    settings.screenshotFrame = options.screenshotFrame;
    // A screenshot run draws as fast as it can.
    settings.window.vsync = options.screenshot.empty();
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<GameWindow> window(new GameWindow());
    window->engine_ = &engine;
    window->frontEnd_ = std::make_unique<engine::window::FrontEnd>(engine, settings);
    if (!window->frontEnd_->IsOpen()) {
        error = window->frontEnd_->Error();
        return nullptr;
    }
    // No sound card is no reason not to play: the sounds are then only recorded.
    auto audio = std::make_unique<engine::SdlAudioDevice>(engine::Application::PackagedFolder() / "audio");
    // The service gets a raw pointer, so ownership moves into the window first.
    if (audio->IsOpen()) {
        window->audio_ = std::move(audio);
        engine.GetService<engine::AudioService>().SetBackend(window->audio_.get());
    } else {
        engine::Log::Warning("rubble: " + audio->Error() + "; playing without sound");
    }
    return window;
}

bool GameWindow::DisplayAvailable() {
    return engine::window::Window::DisplayAvailable();
}

bool GameWindow::BeginFrame(float& seconds) {
    return frontEnd_->BeginFrame(seconds);
}

bool GameWindow::EndFrame() {
    return frontEnd_->EndFrame();
}

bool GameWindow::ScreenshotFailed() const {
    return frontEnd_->ScreenshotFailed();
}

#else

GameWindow::~GameWindow() = default;

// With no object ever handed out here, the member functions below only have to link.
std::unique_ptr<GameWindow> GameWindow::Open(engine::Engine&, const HeadlessOptions&, std::string& error) {
    error = "this build has no window (SDL2, OpenGL, stb or Dear ImGui were missing); use --headless";
    return nullptr;
}

bool GameWindow::DisplayAvailable() {
    return false;
}

bool GameWindow::BeginFrame(float&) {
    return false;
}

bool GameWindow::EndFrame() {
    return false;
}

bool GameWindow::ScreenshotFailed() const {
    return false;
}

#endif

} // namespace app
