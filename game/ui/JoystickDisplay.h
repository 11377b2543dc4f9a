#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// Shows the drag joystick while a drag steers: a ring one joystick radius around the anchor and a knob
/// under the finger. Hidden while nothing steers.
class JoystickDisplay : public engine::Behaviour {
public:
    /// Scene data: the ring, sized to the joystick.
    engine::Ref<engine::RectTransform> ring;
    /// Scene data: the knob.
    engine::Ref<engine::RectTransform> knob;

    void LateUpdate() override;

    static void Declare(engine::Declaration<JoystickDisplay>& d) {
        d.Field("ring", &JoystickDisplay::ring);
        d.Field("knob", &JoystickDisplay::knob);
    }
};

} // namespace game
