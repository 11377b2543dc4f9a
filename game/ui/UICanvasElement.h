#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Base of the switchable screens. The registry opens and closes them through these two operations.
class UICanvasElement : public engine::Behaviour {
public:
    /// Opens the screen.
    virtual void Activate() = 0;
    /// Closes the screen.
    virtual void Deactivate() = 0;

    static void Declare(engine::Declaration<UICanvasElement>&) {}

protected:
    /// The plain form of opening: the screen's object on.
    void SwitchOn();
    /// The plain form of closing: the screen's object off.
    void SwitchOff();
};

} // namespace game
