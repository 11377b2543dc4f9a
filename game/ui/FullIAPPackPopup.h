#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"

namespace game {

/// A full-screen pack offer, shown by the registry's schedule or the ad-free button unless its offer
/// (or any offer of its group) is owned. The vehicle stands still while it is shown.
class FullIAPPackPopup : public engine::Behaviour {
public:
    /// Scene data: whether the offer is the group rather than the single offer.
    bool useIAPGroup = false;
    engine::Ref<ScriptableIAP> scriptableIAP;
    engine::Ref<ScriptableIAPGroup> scriptableIAPGroup;
    /// Scene data: trigger "Purchase".
    engine::Ref<engine::Animator> anim;
    /// Scene data: never shown once every one of these groups has an owned offer.
    std::vector<engine::Ref<ScriptableIAPGroup>> dontAllowIfAllTheseAreUnlocked;

    /// Shows the offer when allowed; true when shown.
    bool TryActivate();
    /// Hides the offer.
    void OnExitButtonPressed();

    void Start() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<FullIAPPackPopup>& d);
};

} // namespace game
