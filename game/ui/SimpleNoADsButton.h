#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/ui/FullIAPPackPopup.h"
#include "game/ui/IAPFollower.h"

namespace game {

/// The ad-free button: opens the ad-free offer. Hidden during the first launch up to level 2, and for
/// good once an ad-free offer is owned.
class SimpleNoADsButton : public engine::Behaviour {
public:
    /// Highest level at which a first launch hides the button.
    static constexpr int kFirstLaunchHiddenUpToLevel = 2;

    /// Scene data: the ad-free offers, and the pop-up of the ad-free offer.
    engine::Ref<ScriptableIAPGroup> adIAPGroup;
    engine::Ref<FullIAPPackPopup> adPopup;

    /// Opens the ad-free offer.
    void OnButtonPressed();
    /// Whether the button is hidden for good in this scene.
    bool IsForceDeactivated() const { return isForceDeactivated; }

    void Start() override;

    static void Declare(engine::Declaration<SimpleNoADsButton>& d);

private:
    void ForceOff();

    bool isForceDeactivated = false;
    IAPFollower follower;
};

} // namespace game
