/*
 * Restores a saved bonus task or offers a new choice between two. Start activates the task whose
 * SelectionID matches the saved one and ends there; otherwise it subscribes to game state changes,
 * and the first change to InGame unsubscribes and opens the choice. stateHandle records that
 * subscription, which OnDestroy also ends.
 */
#include "game/gameplay/LevelBonusTaskController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CameraControl.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"

namespace game {

void LevelBonusTaskController::Declare(engine::Declaration<LevelBonusTaskController>& d) {
    d.Field("freeTask", &LevelBonusTaskController::freeTask);
    d.Field("premiumTask", &LevelBonusTaskController::premiumTask);
}

void LevelBonusTaskController::Start() {
    ConfigurableTask* free = freeTask.Get();
    ConfigurableTask* premium = premiumTask.Get();
    if (free != nullptr && premium != nullptr) {
        const std::string chosen = engine::Prefs::GetString(ControlKeys::CurrentTask, "");
        for (ConfigurableTask* task : {free, premium}) {
            // An empty saved choice matches neither task, even one whose SelectionID is empty.
            if (!chosen.empty() && chosen == task->SelectionID) {
                task->Activate(*GetGameObject().GetScene());
                return;
            }
        }
    }
    // A saved task has been placed before this check, so the level limit applies to new offers
    // alone: level 1 stops here, level 2 goes on.
    if (GameManager::LevelOnCurrent() < kFirstBonusLevel) {
        return;
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        stateHandle = gameManager->OnGameStateChanged.Add(this, [this](GameManager::GameState state) {
            if (state == GameManager::GameState::InGame) {
                // Unsubscribing first keeps later returns to InGame from opening the choice again.
                StopListening();
                OfferChoice();
            }
        });
    }
}

void LevelBonusTaskController::OnDestroy() {
    StopListening();
}

void LevelBonusTaskController::StopListening() {
    // Zero means no subscription, so this can run twice, as when OnDestroy follows an offer.
    if (GameManager* gameManager = GameManager::Instance(); gameManager != nullptr && stateHandle != 0) {
        gameManager->OnGameStateChanged.Remove(stateHandle);
    }
    stateHandle = 0;
}

void LevelBonusTaskController::OfferChoice() {
    ConfigurableTask* free = freeTask.Get();
    ConfigurableTask* premium = premiumTask.Get();
    if (free == nullptr || premium == nullptr) {
        return;
    }
    // The choice is made over the pre-game view; the screen's close returns to the in-game camera.
    if (CameraControl* cameras = CameraControl::Instance()) {
        cameras->SetActiveCamera("PreGame");
        cameras->SetDoActivateInGameCameraOnPlay(false);
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->OfferBonusTasks(*free, *premium);
    }
}

} // namespace game
