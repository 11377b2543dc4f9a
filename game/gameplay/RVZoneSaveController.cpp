/*
 * Runs the bonus zone from loading to completion. Start loads the zone's claims, lets the spawners
 * fill their slots, counts the cubes of the copies and shares out the zone's value. After that,
 * each removed cube lowers the standing count and RefreshTotalProgress derives the progress from
 * it, which may complete the task and is then passed to the listeners. Beside this, the helicopter
 * pad's travel event switches the day panel's bar, and its tutorial event retires the guiding
 * arrow.
 */
#include "game/gameplay/RVZoneSaveController.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/PlayerTransportVehicle.h"
#include "game/gameplay/RVGoldenInstanceSpawner.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

void RVZoneSaveController::Declare(engine::Declaration<RVZoneSaveController>& d) {
    d.Inherit<WorldGameSaveController>();
    d.Field("attachedTask", &RVZoneSaveController::attachedTask);
    d.Field("allSpawners", &RVZoneSaveController::allSpawners);
    d.Field("helicopterVehicle", &RVZoneSaveController::helicopterVehicle);
    d.Field("heliCam", &RVZoneSaveController::heliCam);
    d.Operation("ActivateCamAnimation", &RVZoneSaveController::ActivateCamAnimation);
    d.Operation("DeactivateCamAnimation", &RVZoneSaveController::DeactivateCamAnimation);
}

// The lookup uses this class's own static reference, which is typed as the base controller, so the
// zone registers separately from whatever instance the base keeps.
RVZoneSaveController* RVZoneSaveController::Instance() {
    return FindOwnInstance<RVZoneSaveController>(instance);
}

std::string RVZoneSaveController::SaveString() const {
    return "RVSaveString";
}

// Subscribing here rather than in Start means the travel flag follows the pad from the beginning.
void RVZoneSaveController::Awake() {
    if (PlayerTransportVehicle* pad = helicopterVehicle.Get()) {
        travelHandle = pad->OnTravel.Add(this, [this] { HelicopterVehicle_OnTravel(); });
    }
    CreateOwnInstance(instance);
}

void RVZoneSaveController::Start() {
    attachedTask.Initialize();
    PlayerTransportVehicle* pad = helicopterVehicle.Get();
    // With a stored count of 0 or 1 the arrow is offered; at 2 it no longer is, and completions
    // are no longer counted.
    if (pad != nullptr && engine::Prefs::GetInt(kTutorialKey, 0) <= kTutorialOffers) {
        PlayerController* player = PlayerController::Instance();
        if (PlayerTutorialController* tutorial =
                player != nullptr ? player->GetPlayerTutorialController() : nullptr) {
            tutorial->EnqueueArrowTarget(pad, GameplayArrow::ArrowType::Yellow, kArrowPriority);
        }
        tutorialHandle = pad->OnTutorialCompleted().Add(
            this, [this](ITutorialReceiver* receiver) { TutorialCompleted(receiver); });
    }
    if (WorldTaskCanvas* panel = ScreenSupport::DayPanel()) {
        panel->AttachRVSaveZone(*this);
    }
    // Must come before the loop below: a spawner checks its destroyed flag at the moment it is
    // asked to spawn.
    Load();
    for (const engine::Ref<RVGoldenInstanceSpawner>& spawner : allSpawners) {
        DestructableStructureController* structure = nullptr;
        // Such a slot adds to the total but not to the standing count. One destroyed slot beside a
        // copy of 99 cubes gives 99 standing of 100, so the progress starts at 0.01.
        if (!spawner || !spawner->TrySpawnStructure(structure)) {
            // A destroyed golden structure counts as one finished unit.
            totalNumberColliders += 1.0f;
            continue;
        }
        const float cubes = static_cast<float>(structure->CurrentColliders());
        totalNumberColliders += cubes;
        currentNumberColliders += cubes;
        // Handles and structures are appended in pairs, so the same index finds both in OnDestroy.
        structureHandles.push_back(structure->OnColliderCubeRemoved.Add(
            this, [this](DestructableStructureController* s) { DeincrementColliders(s); }));
        allStructures.emplace_back(structure);
    }
    ShareLevelValue();
    RefreshTotalProgress();
}

// Splits one fixed sum evenly among the structures found under the zone now. For a level value of
// 1000 and three structures, each gets 1000 * 1.5 / 3 = 500. Slots that stayed empty do not take
// part, so the remaining structures are worth more each.
void RVZoneSaveController::ShareLevelValue() {
    // The golden copies exist only once the spawners ran, so the share waits for them.
    const std::vector<DestructableStructureController*> structures =
        GetGameObject().GetComponentsInChildren<DestructableStructureController>(true);
    const GameManager* game = GameManager::Instance();
    if (structures.empty() || game == nullptr) {
        return;
    }
    const float share = game->GetLevelValue(-1) * kLevelValueShare / static_cast<float>(structures.size());
    for (DestructableStructureController* structure : structures) {
        structure->SetValue(share, true);
    }
}

void RVZoneSaveController::RefreshTotalProgress() {
    // 50 cubes standing of 200 give 0.75. A total of zero counts as finished, which also avoids
    // the division by zero.
    totalProgress = totalNumberColliders > 0.0f ? 1.0f - currentNumberColliders / totalNumberColliders : 1.0f;
    ObjectiveManager::CollapseLastCubes(allStructures, currentNumberColliders, kCollapseHiddenAt,
                                        kCollapseAllBelow);
    // Start calls this as well, so a zone whose structures were all destroyed on earlier visits
    // completes its task on entry.
    if (totalProgress >= 1.0f) {
        attachedTask.TaskCompleted();
    }
    OnTotalProgressChanged.Invoke(totalProgress);
}

// Every call stands for exactly one cube, whichever structure lost it, so the argument is not
// needed.
void RVZoneSaveController::DeincrementColliders(DestructableStructureController*) {
    currentNumberColliders -= 1.0f;
    RefreshTotalProgress();
}

// Unsubscribes first, so one visit adds at most one to the stored count.
void RVZoneSaveController::TutorialCompleted(ITutorialReceiver* receiver) {
    if (PlayerTransportVehicle* pad = helicopterVehicle.Get()) {
        pad->OnTutorialCompleted().Remove(tutorialHandle);
    }
    tutorialHandle = 0;
    PlayerController* player = PlayerController::Instance();
    if (PlayerTutorialController* tutorial =
            player != nullptr ? player->GetPlayerTutorialController() : nullptr) {
        tutorial->DequeueArrowTarget(receiver);
    }
    engine::Prefs::SetInt(kTutorialKey, engine::Prefs::GetInt(kTutorialKey, 0) + 1);
}

void RVZoneSaveController::HelicopterVehicle_OnTravel() {
    // The flag starts false, so the first flight makes it true and the flight back makes it false.
    // It flips even when there is no panel to update.
    currentTravelStatus = !currentTravelStatus;
    if (WorldTaskCanvas* panel = ScreenSupport::DayPanel()) {
        panel->SetBarStatus(currentTravelStatus ? WorldTaskCanvas::TaskBarStatus::RVLevel
                                                : WorldTaskCanvas::TaskBarStatus::Regular);
    }
}

// The zone passes itself as the blocker's key, so the release must come from this same object. The
// camera follows the flag even when there is no current vehicle.
void RVZoneSaveController::SetVehicleBlocked(bool blocked) {
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        if (blocked) {
            movement->AddMovementBlocker(this, false);
        } else {
            movement->RemoveMovementBlocker(this);
        }
    }
    if (engine::VirtualCamera* camera = heliCam.Get()) {
        camera->SetEnabled(blocked);
    }
}

void RVZoneSaveController::ActivateCamAnimation() {
    SetVehicleBlocked(true);
}

void RVZoneSaveController::DeactivateCamAnimation() {
    SetVehicleBlocked(false);
}

// The pad and the structures may already be gone at this point, so each is checked before its
// handler is removed.
void RVZoneSaveController::OnDestroy() {
    WorldGameSaveController::OnDestroy();
    if (PlayerTransportVehicle* pad = helicopterVehicle.Get()) {
        pad->OnTravel.Remove(travelHandle);
        pad->OnTutorialCompleted().Remove(tutorialHandle);
    }
    for (std::size_t i = 0; i < structureHandles.size() && i < allStructures.size(); ++i) {
        if (DestructableStructureController* structure = allStructures[i].Get()) {
            structure->OnColliderCubeRemoved.Remove(structureHandles[i]);
        }
    }
}

} // namespace game
