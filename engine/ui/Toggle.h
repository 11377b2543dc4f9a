#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Binding.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off control. A click flips it; in a group that does not allow switching off, a click on the
/// toggle that is on leaves it on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    /// Whether the toggle is on.
    bool IsOn() const { return isOn_; }
    /// Sets the state; OnValueChanged runs when it changes, and a group switches the others off.
    void SetIsOn(bool on) { Set(on, true); }
    /// Sets the state without running OnValueChanged (the group's other toggles are not told either).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    /// The editor-set calls of a change, run before the listeners; a binding without an argument of its
    /// own is passed the new state.
    BindingList& ValueChangedBindings() { return onValueChangedBindings_; }
    /// Run-time listeners of a change, with the new state.
    Event<bool>& OnValueChanged() { return onValueChanged_; }
    /// Runs the change bindings and listeners with a value, as a change to it would, without changing
    /// the state.
    void InvokeValueChanged(bool value);
    /// The group the toggle belongs to, or null.
    ToggleGroup* Group() const { return group_.Get(); }
    /// Joins a group (or leaves its group with null); a toggle that is on switches the group's others off.
    void SetGroup(ToggleGroup* group);
    /// The graphic shown while the toggle is on (enabled with the state), or null.
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& data) override;
    void Awake() override;

    static void Declare(Declaration<Toggle>& d);
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    // Off even when the group's keep-one-on rule would refuse (the group is switching it off).
    void ForceOff(bool notify);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    BindingList onValueChangedBindings_;
    Event<bool> onValueChanged_;
};

} // namespace engine
