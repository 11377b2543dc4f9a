/*
 * Drives the truck of a map piece and, at its start, gives the labels below it the map's camera;
 * without a MapController the labels stay as they are.
 */
#include "game/control/MapZoneSection.h"

#include "engine/core/GameObject.h"
#include "game/control/MapController.h"
#include "game/utility/CameraLookAt.h"

namespace game {

void MapZoneSection::PlayTruck(const char* state) {
    if (TruckAnimator) {
        TruckAnimator->Play(state);
    }
}

void MapZoneSection::Start() {
    MapController* map = MapController::Instance();
    if (map == nullptr) {
        return;
    }
    // Labels face the map camera, not the main one.
    for (CameraLookAt* label : GetComponentsInChildren<CameraLookAt>(true)) {
        label->SetCam(map->Camera());
    }
}

} // namespace game
