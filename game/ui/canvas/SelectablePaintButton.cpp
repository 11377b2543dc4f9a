/*
 * Shows a paint as owned or locked and saves the selected tile again when an owned one is pressed.
 * Awake prepares the images and picks the first state, which SetState turns into visible objects
 * and saturation. OnEnable and OnDisable manage the selection subscription that keeps
 * currentLocation up to date, and OnButtonPressed acts on that tile.
 */
#include "game/ui/canvas/SelectablePaintButton.h"

#include <memory>

#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/ui/canvas/CanvasSwitches.h"

namespace game {

namespace {

// Saturation given to the images: 0 for a locked paint, 1 in the other states.
constexpr float kNoColour = 0.0f;
constexpr float kFullColour = 1.0f;

} // namespace

void SelectablePaintButton::Declare(engine::Declaration<SelectablePaintButton>& d) {
    d.Field("Paint", &SelectablePaintButton::Paint);
    d.Field("selectButtonParent", &SelectablePaintButton::selectButtonParent);
    d.Field("selectedButtonParent", &SelectablePaintButton::selectedButtonParent);
    d.Field("lockedButtonParent", &SelectablePaintButton::lockedButtonParent);
    d.Field("checkBoxCheck", &SelectablePaintButton::checkBoxCheck);
    d.Field("displayImage", &SelectablePaintButton::displayImage);
    d.Field("displayText", &SelectablePaintButton::displayText);
    d.Field("allDisplaySaturationImages", &SelectablePaintButton::allDisplaySaturationImages);
    d.Operation("OnButtonPressed", &SelectablePaintButton::OnButtonPressed);
}

void SelectablePaintButton::Awake() {
    for (const engine::Ref<engine::Image>& image : allDisplaySaturationImages) {
        // Each image gets its own copy of its material, so that changes made through it do not
        // reach other users of the original. This comes before the first SetState, which sets the
        // saturation.
        if (image && image->GetMaterial()) {
            image->SetMaterial(std::make_shared<engine::Material>(*image->GetMaterial()));
        }
    }
    SetLabel(displayText, Paint ? Paint->DisplayName : "Default");
    // A button without a paint stands for the default look and counts as owned, so it needs no
    // unlock.
    if (!Paint || Paint->IsUnlocked()) {
        SetState(PaintState::Owned);
        return;
    }
    SetState(PaintState::Locked);
    // Which paint is current is not tracked: an unlock leaves the look alone while a tile is selected.
    Paint->OnUnlocked.Add(this, [this] {
        if (!currentLocation) {
            SetState(PaintState::Locked);
        }
    });
}

void SelectablePaintButton::OnEnable() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (selectionHandle == 0) {
        selectionHandle = manager->OnSelectedTileLocationChanged.Add(
            this, [this](ConstructionTileLocation* tile) { currentLocation = tile; });
    }
    // Reads the selection afresh, because changes made while the button was disabled were not
    // delivered.
    currentLocation = manager->CurrentSelectedTileLocation();
}

void SelectablePaintButton::OnDisable() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager != nullptr && selectionHandle != 0) {
        manager->OnSelectedTileLocationChanged.Remove(selectionHandle);
    }
    // Reset even without a manager, or the next OnEnable would take the old handle for a live
    // subscription.
    selectionHandle = 0;
}

void SelectablePaintButton::SetState(PaintState newState) {
    state = newState;
    // The looks of all states go off before the new one comes on, so two states are not visible
    // together during the switch. The list holds pointers to avoid copying the references.
    for (const engine::Ref<engine::GameObject>* object :
         {&selectButtonParent, &selectedButtonParent, &lockedButtonParent, &checkBoxCheck}) {
        SetObjectActive(*object, false);
    }
    SetObjectActive(checkBoxCheck, state == PaintState::Selected);
    SetObjectActive(selectedButtonParent, state == PaintState::Selected);
    SetObjectActive(selectButtonParent, state == PaintState::Owned);
    SetObjectActive(lockedButtonParent, state == PaintState::Locked);
    for (const engine::Ref<engine::Image>& image : allDisplaySaturationImages) {
        if (image) {
            SetSaturation(*image, state == PaintState::Locked ? kNoColour : kFullColour);
        }
    }
}

void SelectablePaintButton::OnButtonPressed() {
    // A press on a locked paint, or with no tile selected, does nothing.
    if (state == PaintState::Owned && currentLocation) {
        currentLocation->SaveThis();
    }
}

} // namespace game
