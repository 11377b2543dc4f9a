#pragma once

union SDL_Event;

namespace engine::window {

class Window;

/// What the development overlay shows about the last frame.
struct FrameStats {
    float frameSeconds = 0.0f;
    float drawListSeconds = 0.0f;
    int renderers = 0;
    int culled = 0;
    int drawCalls = 0;
    int meshBuffers = 0;
};

/// The development overlay (Dear ImGui): frame times and draw counts, switched on and off with F1.
class DevOverlay {
public:
    explicit DevOverlay(Window& window);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    /// Lets the overlay see an event; F1 switches it. True when the overlay took a pointer event that
    /// should not reach the game.
    bool Feed(const SDL_Event& event);
    /// Whether it shows.
    bool Shown() const { return shown_; }
    /// Draws it over the frame when shown.
    void Draw(const FrameStats& stats);

private:
    bool shown_ = false;
};

} // namespace engine::window
