#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialization/Declaration.h"
#include "game/ui/canvas/BuildingBlueprintButton.h"

namespace game {

/// Orders the blueprint cards of one page each time it is shown: ready ones first, then the cooling
/// ones, then the locked ones, each group by price.
class SelectBuildingLayoutGroupOrganizationController : public engine::Behaviour {
public:
    /// Editor-set: the cards below the page in the editor's order; the first is the tutorial's.
    std::vector<engine::Ref<BuildingBlueprintButton>> allBlueprints;

    /// Holds every card but the editor's first locked while the tutorial runs.
    void SetTutorialStatus(bool status);

    void OnEnable() override;

    static void Declare(engine::Declaration<SelectBuildingLayoutGroupOrganizationController>& d) {
        d.Field("allBlueprints", &SelectBuildingLayoutGroupOrganizationController::allBlueprints);
    }

private:
    engine::Routine OrderCards();
};

} // namespace game
