#pragma once

namespace engine {

/// Where a touch is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in the current frame; positions are in pixels from the bottom left.
struct Touch {
    /// Identity of the finger for as long as it stays down.
    int fingerId = 0;
    /// Position.
    float x = 0.0f;
    float y = 0.0f;
    /// Movement since the previous frame.
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    /// Phase in this frame.
    TouchPhase phase = TouchPhase::Began;
};

/// Touch and mouse input as the current frame sees it. Main thread only.
/// Devices, tests and the headless run inject events at any time; they take effect at the next
/// NewFrame, and each finger or button changes phase at most once per frame (later events wait for
/// the frames after), so a press and release between two frames still shows as two edges.
class Input {
public:
    /// Number of touches in this frame.
    static int TouchCount();
    /// The touch at index (0 to TouchCount() - 1); a bad index logs an error and gives a default touch.
    static Touch GetTouch(int index);
    /// True in the frame the mouse button (0 left, 1 right, 2 middle) went down.
    static bool GetMouseButtonDown(int button);
    /// True while the mouse button is held.
    static bool GetMouseButton(int button);
    /// True in the frame the mouse button was released.
    static bool GetMouseButtonUp(int button);
    /// Mouse position in pixels from the bottom left.
    static float MouseX();
    /// Mouse position in pixels from the bottom left.
    static float MouseY();

    /// Puts a finger down at a position.
    static void PressTouch(int fingerId, float x, float y);
    /// Moves a finger that is down.
    static void MoveTouch(int fingerId, float x, float y);
    /// Lifts a finger.
    static void ReleaseTouch(int fingerId);
    /// Cancels a finger's touch (the system took it).
    static void CancelTouch(int fingerId);
    /// Presses a mouse button.
    static void PressMouseButton(int button);
    /// Releases a mouse button.
    static void ReleaseMouseButton(int button);
    /// Moves the mouse.
    static void MoveMouse(float x, float y);

    /// Starts a frame: ages last frame's touches and edges, then applies the injected events.
    static void NewFrame();
    /// Drops every touch, button and pending event (tests).
    static void Reset();
};

} // namespace engine
