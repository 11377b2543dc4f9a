/*
 * Places the joystick after the frame's updates, reading the drag from the input controller and
 * keeping no state of its own. Either part may be unset; the other still works.
 */
#include "game/ui/JoystickDisplay.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/PlayerInputController.h"

namespace game {

void JoystickDisplay::LateUpdate() {
    const PlayerInputController* input = PlayerInputController::Instance();
    const bool shown = input != nullptr && input->MouseDown();
    for (engine::RectTransform* part : {ring.Get(), knob.Get()}) {
        if (part != nullptr && part->GetGameObject().ActiveSelf() != shown) {
            part->GetGameObject().SetActive(shown);
        }
    }
    if (!shown) {
        return;
    }
    const engine::Vector3 anchor = input->MousePosition();
    const engine::Vector3 drag = input->CurrentMovement();
    if (engine::RectTransform* circle = ring.Get()) {
        // Converts screen pixels to size units: a ScreenWidthValue of 150 at 2 pixels per unit
        // gives 300 / 2 = 150. Without a positive scale the old size stays, which avoids a
        // division by zero.
        const engine::Vector2 unit = circle->PixelsPerUnit();
        if (unit.x > 0.0f && unit.y > 0.0f) {
            const float across = 2.0f * input->ScreenWidthValue();
            circle->SetSizeDelta({across / unit.x, across / unit.y});
        }
        circle->SetScreenPosition({anchor.x, anchor.y});
    }
    if (engine::RectTransform* finger = knob.Get()) {
        // The drag lies in the ground plane, so its z is the screen's vertical.
        finger->SetScreenPosition({anchor.x + drag.x, anchor.y + drag.z});
    }
}

} // namespace game
