#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"
#include "game/control/ScriptableIAP.h"

namespace game {

/// A bundle's savings label: what its contents would cost one by one, and how much the bundle saves.
class IAPSavingsUIController : public engine::Behaviour {
public:
    /// Scene data: the bundle and the offers it stands for.
    engine::Ref<ScriptableIAP> mainIAP;
    std::vector<engine::Ref<ScriptableIAP>> savingsIAPs;
    /// Scene data: the total label, and the optional percentage label.
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::Text> percentOffText;
    /// Scene data: factor on the total.
    float totalValueMultiplierForSavings = 1.0f;

    void Start() override;

    static void Declare(engine::Declaration<IAPSavingsUIController>& d);
};

} // namespace game
