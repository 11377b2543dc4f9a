/*
 * Members are kept in joining order and switched off through Toggle::ForceOff, which passes over
 * the keep-one-on rule. The switching methods walk the copy made by Toggles(), so a listener that
 * makes a toggle join or leave the group does not disturb the loop.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    // Joining again keeps the first place, so the joining order stays as it was.
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.push_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Refs that have become null go out together with the leaving toggle.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& held) { return held == toggle || held == nullptr; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* other : Toggles()) {
        if (other != &toggle) {
            other->ForceOff(sendCallback);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (Toggle* toggle : Toggles()) {
        toggle->ForceOff(sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle != nullptr && toggle->IsOn()) {
            return toggle.Get();
        }
    }
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (Toggle* held = toggle.Get()) {
            live.push_back(held);
        }
    }
    return live;
}

} // namespace engine
