#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/ui/IAPFollower.h"
#include "game/ui/IAPUIButton.h"

namespace game {

/// A spot of the shop that gives way to a cash offer once any offer of a group is granted, as long as
/// its main offer is not owned.
class CashSubspotIAPController : public engine::Behaviour {
public:
    /// Scene data: the cash offer revealed, the spot's own offer, and the offers that reveal it.
    engine::Ref<IAPUIButton> attachedButton;
    engine::Ref<ScriptableIAP> mainIAP;
    engine::Ref<ScriptableIAPGroup> changeActivationIAPs;

    void Start() override;

    static void Declare(engine::Declaration<CashSubspotIAPController>& d);

private:
    void Reveal(bool status);

    IAPFollower mainFollower;
    IAPFollower groupFollower;
};

} // namespace game
