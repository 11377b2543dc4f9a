#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ScriptablePowerup;

/// The side panel that offers powerups and shows the running ones. The panel's screen implements it and
/// registers itself; the powerup manager reaches it through Current.
class PowerupOfferPanel {
public:
    virtual ~PowerupOfferPanel() = default;

    /// Registers an offerable powerup: its button shows whenever it becomes active.
    virtual void AddPowerup(ScriptablePowerup& powerup) = 0;
    /// Shows the powerup's button unless one is already up.
    virtual void TryActivatePowerup(ScriptablePowerup& powerup) = 0;

    /// The registered panel, or null once its component is gone.
    static PowerupOfferPanel* Current() {
        return current_.Get() != nullptr ? dynamic_cast<PowerupOfferPanel*>(current_.Get()) : nullptr;
    }
    /// Registers the component that implements this interface.
    static void SetCurrent(engine::Component* panel) { current_ = panel; }

private:
    static inline engine::Ref<engine::Component> current_;
};

} // namespace game
