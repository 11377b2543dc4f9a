#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace engine {

/// Base of the controls that take input: buttons, toggles, sliders, scrollbars.
class Selectable : public Behaviour {
public:
    /// The control's own switch for taking input (true by default).
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// True when the control takes input now: active, enabled, interactable and not inside a canvas
    /// group that is not interactable.
    bool IsInteractable() const;

    static void Declare(Declaration<Selectable>& d) { d.Field("interactable", &Selectable::interactable_); }

private:
    bool interactable_ = true;
};

} // namespace engine
