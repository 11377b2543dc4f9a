#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A component that can be switched on and off.
class Behaviour : public Component {
public:
    /// Whether the component is switched on.
    bool Enabled() const override { return enabled_; }
    /// Switches the component on or off; OnEnable/OnDisable run when that changes its active state.
    void SetEnabled(bool enabled);

private:
    bool enabled_ = true;
};

} // namespace engine
