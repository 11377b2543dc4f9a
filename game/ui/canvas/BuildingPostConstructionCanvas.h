#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/canvas/BuildingUpgradeButton.h"
#include "game/ui/canvas/PostConstructionCanvas.h"

namespace game {

class ConstructionBuildingController;

/// The screen of a selected finished home or shop: its name, renting and income, its upgrades, and the
/// paints and tree styles on sale.
class BuildingPostConstructionCanvas : public PostConstructionCanvas {
public:
    /// True on Activate, false on Deactivate.
    engine::Event<bool> OnActivationStatusChanged;
    /// Editor-set: one button per upgrade slot.
    std::vector<engine::Ref<BuildingUpgradeButton>> allBuildingUpgradeButtons;
    /// Editor-set: the building's name and "FINDING RENTERS" or "FINDING WORKERS".
    engine::Ref<engine::Text> buildingNameText;
    engine::Ref<engine::Text> rentingNameText;
    /// Editor-set: the exit button and the tutorial's hand on it.
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<engine::GameObject> exitHand;

    /// Between Activate and Deactivate.
    bool IsActive() const { return isActive; }

    /// Opens and follows the selection, filled for the tile's building once it stands.
    void Activate() override;
    /// Closes and lets go of the selection.
    void Deactivate() override;
    /// The tutorial's exit button and hand.
    void SetTutorialStatus(bool exitButtonStatus, bool exitHandStatus);

    static void Declare(engine::Declaration<BuildingPostConstructionCanvas>& d);

private:
    void SelectionChanged(ConstructionTileLocation* tile);
    void Fill(ConstructionBuildingController* building);

    engine::Ref<ConstructionTileLocation> currentSelectedTileLocation;
    engine::EventHandle selectionHandle = 0;
    engine::EventHandle buildingHandle = 0;
    bool isActive = false;
};

} // namespace game
