/*
 * Registers for the offer's unlock reports in Start and switches its own game object off when one
 * says granted.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableIAP.h"

namespace game {

/// A pop-up that closes when its offer is granted.
class FullScreenUIIAPPopup : public engine::Behaviour {
public:
    /// Scene data: the offer.
    engine::Ref<ScriptableIAP> attachedIAP;

    void Start() override {
        if (attachedIAP) {
            attachedIAP->OnUnlockStatusChanged.Add(this, [this](ScriptableIAP*, bool status) {
                // A report with status false leaves the pop-up as it is; it does not bring a
                // closed one back.
                if (status) {
                    GetGameObject().SetActive(false);
                }
            });
        }
    }

    static void Declare(engine::Declaration<FullScreenUIIAPPopup>& d) {
        d.Field("attachedIAP", &FullScreenUIIAPPopup::attachedIAP);
    }
};

} // namespace game
