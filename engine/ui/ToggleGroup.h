#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Behaviour {
public:
    /// Whether every toggle may be off (false by default: once one is on, one stays on).
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    /// Switches every other toggle of the group off; the given one is left as it is.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    /// Switches every toggle off, whatever AllowSwitchOff says.
    void SetAllTogglesOff(bool sendCallback = true);
    /// Whether any toggle of the group is on.
    bool AnyTogglesOn() const;
    /// The first toggle that is on, in joining order, or null.
    Toggle* GetFirstActiveToggle() const;
    /// The group's live toggles in joining order.
    std::vector<Toggle*> Toggles() const;

    static void Declare(Declaration<ToggleGroup>& d) {
        d.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
    }

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
