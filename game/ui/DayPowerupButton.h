#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

class RewardedADButton;
class ScriptablePowerup;

/// One day powerup of the bonus chest's choice, free or for a rewarded video.
class DayPowerupButton : public engine::Behaviour {
public:
    /// Raised when the powerup was granted.
    engine::Event<> OnActivated;
    /// Editor-set: the day powerup granted.
    engine::Ref<ScriptablePowerup> attachedPowerup;
    /// Editor-set: the video that pays for it.
    engine::Ref<RewardedADButton> adButton;
    /// Editor-set: the free and the video forms.
    engine::Ref<engine::GameObject> freeParent;
    engine::Ref<engine::GameObject> rvParent;

    /// The chest's screen allows a choice now (false while it closes).
    bool CanActivate() const { return canActivate; }
    void SetCanActivate(bool can) { canActivate = can; }

    /// Grants the powerup until the level ends, once per opening of the screen.
    void Activate();
    /// Shows the free or the video form.
    void SetFreeStatus(bool isFree);
    /// Reports the rewarded opportunity.
    void TriggerIsRV();

    void Awake() override;

    static void Declare(engine::Declaration<DayPowerupButton>& d);

private:
    bool canActivate = true;
};

} // namespace game
