#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace app {

/// The distance of two points on the ground, their heights left out.
float FlatDistance(engine::Vector3 a, engine::Vector3 b);

/// The one finger the autoplays play with: it drags the joystick, taps points and presses buttons
/// through the input a touch screen gives, one gesture at a time.
class AutoplayFinger {
public:
    /// Frames a tap holds the finger down.
    static constexpr int kTapFrames = 2;
    /// Frames the next press of a screen's button waits, half a second: a closing screen still shows its
    /// buttons.
    static constexpr int kPressPauseFrames = 30;

    /// Counts the coming frame and lifts a tap that has been held long enough.
    void BeginFrame();
    /// True while a tap is down or just lifted: the game has not answered it yet.
    bool Tapping() const { return frame_ <= tapReleaseFrame_ + kTapFrames; }
    /// True while the finger drags the joystick.
    bool Down() const { return down_; }
    /// Frames counted so far.
    int Frame() const { return frame_; }

    /// Drags the joystick toward a world direction on the ground (screen right is +x, up is +z), at that
    /// share of full tilt.
    void Steer(engine::Vector3 direction, float tilt = 1.0f);
    /// Puts the finger down at a screen point, or drags it there when it is down.
    void DragTo(float x, float y);
    /// Lifts a dragging finger.
    void Lift();
    /// Taps a screen point.
    void Tap(float x, float y);
    /// Taps the middle of the screen.
    void TapMiddle();
    /// Taps the middle of a button.
    void Press(const engine::Button& button);

    /// The interactable button of that name shown on screen (under the transform when given), if any.
    static engine::Button* ShownButton(std::string_view name, const engine::Transform* under);
    /// A prompt of the prompt box is on screen.
    static bool PromptShown();

private:
    int frame_ = 0;
    int tapReleaseFrame_ = -1 - 2 * kTapFrames;
    bool down_ = false;
};

} // namespace app
