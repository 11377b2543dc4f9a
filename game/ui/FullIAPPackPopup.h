#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A full-screen pack offer. Stand-in until the offers are built: `available` says whether it can show
/// (not owned, not blocked).
class FullIAPPackPopup : public engine::Behaviour {
public:
    /// Scene data: whether the offer can be shown.
    bool available = true;

    /// Shows the offer when it can; true when shown.
    bool TryActivate() {
        if (!available) {
            return false;
        }
        GetGameObject().SetActive(true);
        return true;
    }

    static void Declare(engine::Declaration<FullIAPPackPopup>& d) {
        d.Field("available", &FullIAPPackPopup::available);
    }
};

} // namespace game
