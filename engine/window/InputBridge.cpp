/*
 * Turns SDL pointer events into presses, moves, releases and cancels on engine::Input. SetSizes
 * has to run before Feed can convert positions to the real window; until then both sizes are 1 by
 * 1. Feed tracks the mouse in mouseDown_ and the touch fingers in fingers_, whose numbers come
 * from FingerFor. CancelAll ends whatever those two still hold, so later events from the same
 * presses are dropped.
 */
#include "engine/window/InputBridge.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Input.h"

namespace engine::window {

// Raising each size to at least 1 keeps ToPixels from dividing by zero, for instance when a window
// reports no height.
void InputBridge::SetSizes(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight) {
    pointWidth_ = std::max(pointWidth, 1);
    pointHeight_ = std::max(pointHeight, 1);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

// Flips y before scaling: with 405x720 points and 810x1440 pixels, point (100, 20) becomes pixel
// (200, 1400).
void InputBridge::ToPixels(float pointX, float pointY, float& x, float& y) const {
    x = pointX * static_cast<float>(pixelWidth_) / static_cast<float>(pointWidth_);
    y = (static_cast<float>(pointHeight_) - pointY) * static_cast<float>(pixelHeight_) /
        static_cast<float>(pointHeight_);
}

int InputBridge::FingerFor(std::int64_t sdlFinger, bool make) {
    for (const Finger& finger : fingers_) {
        if (finger.sdl == sdlFinger) {
            return finger.id;
        }
    }
    if (!make) {
        return -1;
    }
    // The lowest number no finger holds, after the mouse's.
    int id = kMouseFinger + 1;
    // Numbers are reused: if 1 and 2 are down and 1 lifts, the next new finger gets 1 again.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) {
        ++id;
    }
    fingers_.push_back({sdlFinger, id});
    return id;
}

void InputBridge::Feed(const SDL_Event& event) {
    float x = 0.0f;
    float y = 0.0f;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
            Input::MoveMouse(x, y);
            Input::PressTouch(kMouseFinger, x, y);
            mouseDown_ = true;
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), x, y);
            Input::MoveMouse(x, y);
            if (mouseDown_) {
                Input::MoveTouch(kMouseFinger, x, y);
            }
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // mouseDown_ is also false after CancelAll, so the button-up that follows a cancelled
        // press releases nothing.
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            Input::ReleaseTouch(kMouseFinger);
            mouseDown_ = false;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        // Only a finger going down gets a new number; the motion or lift of an unknown one yields
        // -1 and is ignored.
        const int id = FingerFor(event.tfinger.fingerId, down);
        if (id < 0) {
            break;
        }
        // Touch positions come as fractions of the window.
        x = event.tfinger.x * static_cast<float>(pixelWidth_);
        y = (1.0f - event.tfinger.y) * static_cast<float>(pixelHeight_);
        if (down) {
            Input::PressTouch(id, x, y);
        } else if (event.type == SDL_FINGERMOTION) {
            Input::MoveTouch(id, x, y);
        } else {
            Input::ReleaseTouch(id);
            // Forgetting the finger frees its number for the next press.
            std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
        }
        break;
    }
    default:
        break;
    }
}

void InputBridge::CancelAll() {
    if (mouseDown_) {
        Input::CancelTouch(kMouseFinger);
        mouseDown_ = false;
    }
    for (const Finger& finger : fingers_) {
        Input::CancelTouch(finger.id);
    }
    fingers_.clear();
}

} // namespace engine::window
