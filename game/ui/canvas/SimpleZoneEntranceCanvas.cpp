/*
 * Takes the player to a chosen zone in two steps. Initialize stores the zone and OnButtonPressed
 * starts the click animation; OnButtonPressCompleted then selects the zone's pin on the map, jumps
 * there and closes the screen.
 */
#include "game/ui/canvas/SimpleZoneEntranceCanvas.h"

#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/ui/UICanvasManager.h"

namespace game {

void SimpleZoneEntranceCanvas::Initialize(ConstructionTileGroupManager* zone) {
    tileGroupManager = zone;
}

void SimpleZoneEntranceCanvas::Deactivate() {
    AnimatedCanvasElement::Deactivate();
    // Forgets the zone, so a press that completes after closing makes no jump.
    tileGroupManager = nullptr;
}

void SimpleZoneEntranceCanvas::OnButtonPressed() {
    if (anim) {
        anim->SetTrigger("Click");
    }
}

void SimpleZoneEntranceCanvas::OnButtonPressCompleted() {
    if (tileGroupManager) {
        if (FlyingNavigationController* map = FlyingNavigationController::Instance()) {
            // The pin must be selected before the jump, which takes no target of its own.
            map->SetCurrentSelection(tileGroupManager->Pin());
            map->JumpToCurrentPositionAndActivate();
        }
    }
    // Closing comes last because Deactivate clears the zone used above. It also runs without a
    // zone or map, so the screen does not stay open.
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<SimpleZoneEntranceCanvas>();
    }
}

void SimpleZoneEntranceCanvas::Declare(engine::Declaration<SimpleZoneEntranceCanvas>& d) {
    d.Inherit<AnimatedCanvasElement>();
    d.Operation("OnButtonPressed", &SimpleZoneEntranceCanvas::OnButtonPressed);
    d.Operation("OnButtonPressCompleted", &SimpleZoneEntranceCanvas::OnButtonPressCompleted);
}

} // namespace game
