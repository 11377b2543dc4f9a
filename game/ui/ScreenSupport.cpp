/*
 * Small helpers that let screens work with objects that may be absent. Animators, game objects,
 * the player and the screen manager are each looked up and tested at the moment of the call, and a
 * missing one turns the call into a no-op or a null result. PlayerMovement serves both vehicle
 * functions, which look the player up anew each time.
 */
#include "game/ui/ScreenSupport.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game::ScreenSupport {

PlayerVehicleMovementController* PlayerMovement() {
    PlayerController* player = PlayerController::Instance();
    return player != nullptr ? player->GetPlayerVehicleMovementController() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

WorldTaskCanvas* DayPanel() {
    UICanvasManager* screens = UICanvasManager::Instance();
    return screens != nullptr ? screens->GetCanvasOfType<WorldTaskCanvas>() : nullptr;
}

void SetBool(const engine::Ref<engine::Animator>& animator, std::string_view name, bool value) {
    if (engine::Animator* live = animator.Get()) {
        live->SetBool(name, value);
    }
}

void SetTrigger(const engine::Ref<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* live = animator.Get()) {
        live->SetTrigger(name);
    }
}

// The owner pointer identifies the freeze, so the same pointer has to be passed to UnblockVehicle
// to lift it. Without a player nothing is recorded here for later.
void BlockVehicle(const void* owner) {
    if (PlayerVehicleMovementController* movement = PlayerMovement()) {
        movement->AddMovementBlocker(owner, false);
    }
}

void UnblockVehicle(const void* owner) {
    if (PlayerVehicleMovementController* movement = PlayerMovement()) {
        movement->RemoveMovementBlocker(owner);
    }
}

engine::Vector2 ScreenPointOf(const engine::Component* element) {
    if (element != nullptr) {
        if (const engine::RectTransform* rect = element->GetComponent<engine::RectTransform>()) {
            return rect->ScreenPosition();
        }
    }
    // Used for a null element and for one without a RectTransform. A screen of 1125 by 2000 gives
    // (562.5, 1000).
    return {engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
}

} // namespace game::ScreenSupport
