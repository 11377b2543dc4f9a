#pragma once

#include "engine/core/Singleton.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The drag joystick: the first touch (or the mouse) sets an anchor, dragging away from it steers the
/// vehicle in that screen direction (screen right is world +x, screen up world +z) by an amount that
/// saturates one radius away. Reads input only in play.
class PlayerInputController : public engine::Singleton<PlayerInputController> {
public:
    /// The joystick radius as a share of the screen width.
    static constexpr float kRadiusShare = 0.125f;

    void Awake() override;
    void Update() override;

    /// The anchor in screen pixels.
    engine::Vector3 MousePosition() const { return mousePosition; }
    /// The drag: x the horizontal offset from the anchor, z the vertical one.
    engine::Vector3 CurrentMovement() const { return currentMovement; }
    /// True while a press steers.
    bool MouseDown() const { return mouseDown; }
    /// The joystick radius in pixels.
    float ScreenWidthValue() const { return screenWidthValue; }

    static void Declare(engine::Declaration<PlayerInputController>&) {}

private:
    void Press(engine::Vector3 position);
    void Hold(engine::Vector3 position);
    void Release();

    engine::Vector3 mousePosition;
    engine::Vector3 currentMovement;
    bool mouseDown = false;
    float screenWidthValue = 0.0f;
};

} // namespace game
