#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine::window {

/// Turns SDL's pointer events into the engine's touches, as a phone would give them: the left mouse
/// button is the first finger (so a mouse drag drives what a finger drag drives), touch-screen fingers
/// are the next ones. Positions go from window points, y down, to pixels from the bottom left.
class InputBridge {
public:
    /// The finger the left mouse button stands for.
    static constexpr int kMouseFinger = 0;

    /// The window's size in points and its drawable size in pixels, for the conversion.
    void SetSizes(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);
    /// Feeds one event to engine::Input; events it does not know are ignored.
    void Feed(const SDL_Event& event);
    /// Lifts every finger (the window lost focus mid-press).
    void CancelAll();

private:
    int FingerFor(std::int64_t sdlFinger, bool make);
    void ToPixels(float pointX, float pointY, float& x, float& y) const;

    struct Finger {
        std::int64_t sdl;
        int id;
    };
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    int pointWidth_ = 1;
    int pointHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
};

} // namespace engine::window
