/*
 * Runs an on/off control that may share a group with others. A change stores the state, shows it
 * through the graphic, informs the group and then calls the listeners, so they see the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Declare(Declaration<Toggle>& d) {
    d.Inherit<Selectable>();
    d.Field("isOn", &Toggle::isOn_);
    d.Field("group", &Toggle::group_);
    d.Field("graphic", &Toggle::graphic_);
    d.Field("onValueChanged", &Toggle::onValueChangedBindings_);
}

void Toggle::Awake() {
    // The fields were set directly: join the group and show the state now.
    ToggleGroup* group = group_.Get();
    // Cleared first so that SetGroup does not unregister from a group this toggle has not joined
    // yet.
    group_ = nullptr;
    SetGroup(group);
    ShowState();
}

void Toggle::InvokeValueChanged(bool value) {
    onValueChangedBindings_.Invoke(value);
    onValueChanged_.Invoke(value);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(this);
    }
    group_ = group;
    if (group != nullptr) {
        group->Register(this);
        // A toggle that joins while on announces itself, as it would when switched on inside the
        // group.
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    // In a group that must keep one on, the last toggle that is on cannot be switched off.
    if (!on && isOn_ && group != nullptr && !group->AllowSwitchOff() &&
        group->GetFirstActiveToggle() == this) {
        return;
    }
    // Listeners hear only real changes; setting the same state again stops here.
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowState();
    if (on && group != nullptr) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        InvokeValueChanged(isOn_);
    }
}

// Switches off without asking the group, so the keep-one-on rule in Set does not apply.
void Toggle::ForceOff(bool notify) {
    if (!isOn_) {
        return;
    }
    isOn_ = false;
    ShowState();
    if (notify) {
        InvokeValueChanged(isOn_);
    }
}

void Toggle::ShowState() {
    if (Graphic* graphic = graphic_.Get()) {
        graphic->SetEnabled(isOn_);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

// Leaves the group so that it does not keep a destroyed toggle registered.
void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) {
        group->Unregister(this);
    }
}

} // namespace engine
