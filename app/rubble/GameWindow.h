#pragma once

#include <memory>
#include <string>

#include "app/rubble/HeadlessOptions.h"

namespace engine {
class Engine;
class SdlAudioDevice;
namespace window {
class FrontEnd;
}
} // namespace engine

namespace app {

/// The window of a windowed run: the engine's front end and its sound device, or, in a build without
/// them, a clear refusal.
class GameWindow {
public:
    ~GameWindow();

    /// Opens the window the options ask for; null, with the reason in error, when it cannot.
    static std::unique_ptr<GameWindow> Open(engine::Engine& engine, const HeadlessOptions& options,
                                            std::string& error);
    /// True when this build has a window and a display can be reached.
    static bool DisplayAvailable();

    /// Takes the window's input and says how long the last frame was; false once the player closed it.
    bool BeginFrame(float& seconds);
    /// Draws and shows the frame; false once the screenshot is written.
    bool EndFrame();
    /// True once the screenshot was due and could not be written (logged).
    bool ScreenshotFailed() const;

private:
    GameWindow() = default;
    engine::Engine* engine_ = nullptr;
    std::unique_ptr<engine::window::FrontEnd> frontEnd_;
    std::unique_ptr<engine::SdlAudioDevice> audio_;
};

} // namespace app
