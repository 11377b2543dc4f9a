#pragma once

#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableIAP.h"

namespace game {

/// Offers that unlock the same thing: its users treat the group as unlocked when any member is.
class ScriptableIAPGroup : public engine::ScriptableObject {
public:
    /// The offers.
    std::vector<engine::Ref<ScriptableIAP>> AllIAPs;

    static void Declare(engine::Declaration<ScriptableIAPGroup>& d) {
        d.Field("AllIAPs", &ScriptableIAPGroup::AllIAPs);
    }
};

} // namespace game
