/*
 * Turns injected touch and mouse events into a steady per-frame picture. The inject methods only
 * append to one queue; NewFrame ages the previous frame's state and then applies queued events in
 * order until one has to wait. The getters read the resulting state, which therefore does not
 * change between two NewFrame calls unless Reset is called. Everything lives in one shared state
 * without a lock.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;

enum class EventKind {
    TouchPress,
    TouchMove,
    TouchRelease,
    TouchCancel,
    MousePress,
    MouseRelease,
    MouseMove
};

struct Event {
    EventKind kind;
    int id; // finger or button
    float x;
    float y;
};

// `held` lasts across frames, while `down` and `up` are edges that NewFrame clears; at most one
// edge is set in a frame.
struct MouseButton {
    bool held = false;
    bool down = false;
    bool up = false;
};

// `touches` has at most one entry per finger id, because a press is dropped while that finger is
// live and waits while its ended entry is still listed.
struct InputState {
    std::vector<Touch> touches;
    std::array<MouseButton, kMouseButtons> buttons;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    std::deque<Event> pending;
};

InputState& SharedInput() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}

// The pointer goes into the touches vector, so adding or erasing a touch may invalidate it.
Touch* FindTouch(InputState& state, int fingerId) {
    for (Touch& touch : state.touches) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

// Ended and canceled touches stay listed for the rest of their frame so that readers can see the
// final phase; NewFrame then removes them.
bool IsLive(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

// Applies one event unless its finger or button already changed this frame; false leaves it queued.
// Moves of a finger that is already moving this frame add up.
bool Apply(InputState& state, const Event& event) {
    switch (event.kind) {
    case EventKind::TouchPress: {
        Touch* touch = FindTouch(state, event.id);
        if (touch != nullptr) {
            if (IsLive(*touch)) {
                Log::Format(LogLevel::Warning, "Input: finger {} pressed while already down; ignored",
                            event.id);
                return true;
            }
            return false; // it ended this frame; the new touch begins next frame
        }
        state.touches.push_back({event.id, event.x, event.y, 0.0f, 0.0f, TouchPhase::Began});
        return true;
    }
    case EventKind::TouchMove: {
        Touch* touch = FindTouch(state, event.id);
        if (touch == nullptr || !IsLive(*touch)) {
            return true; // no finger down to move
        }
        // A move in the frame of the press waits, so the Began frame keeps the position of the
        // press and a zero delta.
        if (touch->phase != TouchPhase::Stationary && touch->phase != TouchPhase::Moved) {
            return false;
        }
        // Deltas are summed before the position is overwritten. A finger at x 10 that moves to 13
        // and then to 20 in one frame gets 3 + 7 = 10, its whole travel since the last frame.
        touch->deltaX += event.x - touch->x;
        touch->deltaY += event.y - touch->y;
        touch->x = event.x;
        touch->y = event.y;
        touch->phase = TouchPhase::Moved;
        return true;
    }
    case EventKind::TouchRelease:
    case EventKind::TouchCancel: {
        Touch* touch = FindTouch(state, event.id);
        if (touch == nullptr) {
            return true;
        }
        // Only a touch that has not changed this frame may end. With a press and a release queued
        // together, the first NewFrame shows Began and holds the release back, the second shows
        // Ended, and the third removes the touch.
        if (touch->phase != TouchPhase::Stationary) {
            return false;
        }
        touch->phase = event.kind == EventKind::TouchRelease ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    case EventKind::MousePress:
    case EventKind::MouseRelease: {
        // The index needs no check here because QueueButton refuses buttons outside 0 to 2 before
        // they reach the queue.
        MouseButton& button = state.buttons[event.id];
        bool press = event.kind == EventKind::MousePress;
        if (button.held == press) {
            return true; // already in that state
        }
        // An edge already shown this frame must stay visible, so the opposite change waits: a
        // quick click gives `down` in one frame and `up` in the next.
        if (button.down || button.up) {
            return false;
        }
        button.held = press;
        button.down = press;
        button.up = !press;
        return true;
    }
    // Mouse moves never wait themselves, and several in one frame leave just the last position.
    // They can still be held up behind an earlier event that has to wait.
    case EventKind::MouseMove:
        state.mouseX = event.x;
        state.mouseY = event.y;
        return true;
    }
    return true;
}

// Nothing visible changes here; the event waits for NewFrame even if it could apply at once.
void Queue(EventKind kind, int id, float x, float y) {
    SharedInput().pending.push_back({kind, id, x, y});
}

void QueueButton(EventKind kind, int button) {
    if (!ValidButton(button)) {
        Log::Format(LogLevel::Error, "Input: no mouse button {}", button);
        return;
    }
    Queue(kind, button, 0.0f, 0.0f);
}

} // namespace

int Input::TouchCount() {
    return static_cast<int>(SharedInput().touches.size());
}

Touch Input::GetTouch(int index) {
    InputState& state = SharedInput();
    if (index < 0 || index >= static_cast<int>(state.touches.size())) {
        Log::Format(LogLevel::Error, "Input: touch index {} out of range (touch count {})", index,
                    state.touches.size());
        return Touch();
    }
    return state.touches[index];
}

// A button outside the range reads as not pressed, without a log entry, whereas injecting one logs
// an error.
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && SharedInput().buttons[button].down;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && SharedInput().buttons[button].held;
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && SharedInput().buttons[button].up;
}

float Input::MouseX() {
    return SharedInput().mouseX;
}

float Input::MouseY() {
    return SharedInput().mouseY;
}

void Input::PressTouch(int fingerId, float x, float y) {
    Queue(EventKind::TouchPress, fingerId, x, y);
}

void Input::MoveTouch(int fingerId, float x, float y) {
    Queue(EventKind::TouchMove, fingerId, x, y);
}

void Input::ReleaseTouch(int fingerId) {
    Queue(EventKind::TouchRelease, fingerId, 0.0f, 0.0f);
}

void Input::CancelTouch(int fingerId) {
    Queue(EventKind::TouchCancel, fingerId, 0.0f, 0.0f);
}

void Input::PressMouseButton(int button) {
    QueueButton(EventKind::MousePress, button);
}

void Input::ReleaseMouseButton(int button) {
    QueueButton(EventKind::MouseRelease, button);
}

void Input::MoveMouse(float x, float y) {
    Queue(EventKind::MouseMove, 0, x, y);
}

void Input::NewFrame() {
    InputState& state = SharedInput();
    // Finished touches must go before the loop below, which would otherwise turn them back into
    // live, stationary ones.
    std::erase_if(state.touches, [](const Touch& touch) { return !IsLive(touch); });
    for (Touch& touch : state.touches) {
        // Stationary is also what tells Apply that the finger has not changed yet this frame, so
        // this must happen before the queue is drained.
        touch.phase = TouchPhase::Stationary;
        touch.deltaX = 0.0f;
        touch.deltaY = 0.0f;
    }
    for (MouseButton& button : state.buttons) {
        button.down = false;
        button.up = false;
    }
    // Events stay in order: the first one that must wait holds back all after it.
    while (!state.pending.empty() && Apply(state, state.pending.front())) {
        state.pending.pop_front();
    }
}

// Touches vanish without passing through Ended or Canceled, and held buttons drop without an `up`
// edge.
void Input::Reset() {
    SharedInput() = InputState();
}

namespace {
const bool inputRegistered = ProcessStateRegistry::Register("Input", &Input::Reset);
} // namespace

} // namespace engine
