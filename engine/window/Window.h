#pragma once

#include <string>

struct SDL_Window;

namespace engine::window {

/// What the window is opened with.
struct WindowSettings {
    std::string title = "rubble";
    /// Size in screen points; the default has a phone's portrait aspect (9:16).
    int width = 405;
    int height = 720;
    /// Waits for the display's refresh before showing a frame.
    bool vsync = true;
};

/// A resizable SDL2 window with a current OpenGL 3.3 core context. Opening can fail (no display, no
/// OpenGL 3.3): IsOpen is then false and Error says why.
class Window {
public:
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// True when SDL can reach a display at all (a cheap test before opening).
    static bool DisplayAvailable();

    /// True when the window and its context exist.
    bool IsOpen() const { return context_ != nullptr; }
    /// Why it did not open.
    const std::string& Error() const { return error_; }
    /// The SDL window (for the overlay).
    SDL_Window* Handle() const { return window_; }
    /// The OpenGL context.
    void* Context() const { return context_; }
    /// The size of the drawable area in pixels.
    void DrawableSize(int& width, int& height) const;
    /// The size in screen points (pointer events come in points).
    void PointSize(int& width, int& height) const;
    /// Shows the frame drawn since the last call.
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
    bool videoStarted_ = false;
};

} // namespace engine::window
