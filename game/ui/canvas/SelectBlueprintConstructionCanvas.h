#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/canvas/TileCanvasElement.h"

namespace game {

class ConstructionTileLocation;

/// The blueprint choice of a selected empty tile: blueprint cards on a residential and a commercial page,
/// opened on the page of the tile's type.
class SelectBlueprintConstructionCanvas : public TileCanvasElement {
public:
    /// Editor-set: the page toggles, whose change bindings switch the pages, and their group.
    engine::Ref<engine::Toggle> residentialToggle;
    engine::Ref<engine::Toggle> commercialToggle;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    /// Editor-set: the tutorial hands on a card and on the exit button.
    engine::Ref<engine::GameObject> tutorialHandAnimator;
    engine::Ref<engine::GameObject> tutorialHandAnimatorExit;
    /// Editor-set: the exit button.
    engine::Ref<engine::GameObject> exitButton;

    /// Opens on the page of the selected tile.
    void Activate() override;
    /// Shows the page of the tile's type.
    void AttachToTile(ConstructionTileLocation* location);
    /// The tutorial's hand on a card, or on the exit button.
    void SetTutorialStatus(bool status, bool isExit);

    static void Declare(engine::Declaration<SelectBlueprintConstructionCanvas>& d);
};

} // namespace game
