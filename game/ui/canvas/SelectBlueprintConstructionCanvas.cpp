/*
 * Opens the blueprint choice on the page that fits the selected tile, and switches the tutorial's
 * hands and the exit button. Activate runs the base activation first and then gives the current
 * tile to AttachToTile, which sets both toggles and informs their group.
 */
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"

#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/ui/canvas/CanvasSwitches.h"

namespace game {

void SelectBlueprintConstructionCanvas::Declare(engine::Declaration<SelectBlueprintConstructionCanvas>& d) {
    d.Inherit<TileCanvasElement>();
    d.Field("residentialToggle", &SelectBlueprintConstructionCanvas::residentialToggle);
    d.Field("commercialToggle", &SelectBlueprintConstructionCanvas::commercialToggle);
    d.Field("toggleGroup", &SelectBlueprintConstructionCanvas::toggleGroup);
    d.Field("tutorialHandAnimator", &SelectBlueprintConstructionCanvas::tutorialHandAnimator);
    d.Field("tutorialHandAnimatorExit", &SelectBlueprintConstructionCanvas::tutorialHandAnimatorExit);
    d.Field("exitButton", &SelectBlueprintConstructionCanvas::exitButton);
}

void SelectBlueprintConstructionCanvas::Activate() {
    TileCanvasElement::Activate();
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance()) {
        AttachToTile(manager->CurrentSelectedTileLocation());
    }
}

void SelectBlueprintConstructionCanvas::AttachToTile(ConstructionTileLocation* location) {
    if (location == nullptr) {
        return;
    }
    // A type other than Residential opens the commercial page.
    bool residential = location->ThisBlueprintType == ScriptableBlueprint::BlueprintType::Residential;
    for (auto [toggle, on] :
         {std::pair{residentialToggle.Get(), residential}, std::pair{commercialToggle.Get(), !residential}}) {
        if (toggle != nullptr) {
            // The value is set silently and the change event is then raised by hand, so the page
            // bindings run even if the toggle already had this value.
            toggle->SetIsOnWithoutNotify(on);
            toggle->InvokeValueChanged(on);
        }
    }
    engine::Toggle* shown = residential ? residentialToggle.Get() : commercialToggle.Get();
    // The group is told last, once both toggles hold their final values.
    if (toggleGroup && shown != nullptr) {
        toggleGroup->NotifyToggleOn(*shown, true);
    }
}

// With status true, isExit false shows the card hand and hides the exit button, while isExit true
// shows the exit hand and the button. With status false both hands are hidden and the exit button
// is shown, whatever isExit says.
void SelectBlueprintConstructionCanvas::SetTutorialStatus(bool status, bool isExit) {
    SetObjectActive(tutorialHandAnimator, status && !isExit);
    SetObjectActive(tutorialHandAnimatorExit, status && isExit);
    SetObjectActive(exitButton, !(status && !isExit));
}

} // namespace game
