/*
 * Reports touches and the left mouse button through one callback, so that callers can handle both
 * alike.
 */
#include "engine/ui/PointerInput.h"

namespace engine {

void ForEachPointer(const std::function<void(int pointerId, TouchPhase phase, Vector2 position)>& visit) {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        visit(touch.fingerId, touch.phase, Vector2(touch.x, touch.y));
    }
    const Vector2 mouse(Input::MouseX(), Input::MouseY());
    // One branch at most runs, with the press tested before the held state, so a new press is
    // reported as Began and not Moved.
    if (Input::GetMouseButtonDown(0)) {
        visit(kMousePointerId, TouchPhase::Began, mouse);
    } else if (Input::GetMouseButtonUp(0)) {
        visit(kMousePointerId, TouchPhase::Ended, mouse);
    } else if (Input::GetMouseButton(0)) {
        visit(kMousePointerId, TouchPhase::Moved, mouse);
    }
}

} // namespace engine
