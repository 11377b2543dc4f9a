#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/ui/canvas/TileCanvasElement.h"

namespace game {

class ConstructionTileLocation;

/// The start screen of a selected empty gold tile: its one preset special building, built without a gem
/// price once its blueprint has been found.
class GoldprintActivationCanvas : public TileCanvasElement {
public:
    /// The prompt shown when a blueprint's gold tile is selected.
    struct BlueprintTutorialDetail {
        engine::Ref<ScriptableBlueprint> Blueprint;
        std::string DisplayString;

        static void Declare(engine::Declaration<BlueprintTutorialDetail>& d) {
            d.Field("Blueprint", &BlueprintTutorialDetail::Blueprint);
            d.Field("DisplayString", &BlueprintTutorialDetail::DisplayString);
        }
    };

    /// Editor-set: the building's picture and the blueprint card.
    engine::Ref<engine::Image> displayBuilding;
    engine::Ref<engine::Image> displayBuildingGoldprint;
    /// Editor-set: the name and "Found Day {0}".
    engine::Ref<engine::Text> displayName;
    engine::Ref<engine::Text> foundOnDay;
    /// Editor-set: the build button while locked and once found, the tutorial hand, the exit button.
    engine::Ref<engine::GameObject> lockedButtonParent;
    engine::Ref<engine::GameObject> unlockedButtonParent;
    engine::Ref<engine::GameObject> tutorialHandAnimator;
    engine::Ref<engine::GameObject> exitButton;
    /// Editor-set: the prompts per blueprint.
    std::vector<BlueprintTutorialDetail> allTutorialDetails;

    /// The tile the screen was last filled for.
    ConstructionTileLocation* CurrentLocation() const { return currentLocation.Get(); }

    /// The tutorial's hand; the exit button hides meanwhile.
    void SetTutorialStatus(bool status);
    /// Starts the preset building when its blueprint has been found.
    void OnPurchaseButtonPressed();

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<GoldprintActivationCanvas>& d);

private:
    void SelectionChanged(ConstructionTileLocation* tile);

    engine::Ref<ConstructionTileLocation> currentLocation;
    engine::Ref<ConstructionTileLocation> tileLocation;
    engine::EventHandle selectionHandle = 0;
};

} // namespace game
