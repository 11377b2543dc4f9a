#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(this);
    }
    group_ = group;
    if (group != nullptr) {
        group->Register(this);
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
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowState();
    if (on && group != nullptr) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::ForceOff(bool notify) {
    if (!isOn_) {
        return;
    }
    isOn_ = false;
    ShowState();
    if (notify) {
        onValueChanged_.Invoke(false);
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

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) {
        group->Unregister(this);
    }
}

} // namespace engine
