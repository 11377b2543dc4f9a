/*
 * Carries the player between two landing points after a two-second stay on the pad. The trigger
 * callbacks record presence, Update runs the timer and starts TransportVehicle, and that coroutine
 * blocks the player, seats them, triggers the animation and waits for OnMotionCompleted before the
 * landing jump. transportTask links these: its presence marks a running flight and halts Update,
 * and its result lets the coroutine go on. movementOn picks the landing point.
 */
#include "game/gameplay/PlayerTransportVehicle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTask.h"
#include "engine/tween/Tweens.h"
#include "game/control/CameraControl.h"
#include "game/gameplay/RVZoneSaveController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

namespace {

// The blocker is keyed by owner, so the release has to pass the same owner as the block did. The
// resource container goes off with the block and on again with the release.
void SetBlocked(PlayerController& player, const void* owner, bool blocked) {
    if (PlayerVehicleMovementController* movement = player.GetPlayerVehicleMovementController()) {
        if (blocked) {
            movement->AddMovementBlocker(owner, false);
        } else {
            movement->RemoveMovementBlocker(owner);
        }
    }
    if (PlayerResourceController* resources = player.GetPlayerResourceController()) {
        resources->SetContainerActiveStatus(!blocked);
    }
}

} // namespace

void PlayerTransportVehicle::Declare(engine::Declaration<PlayerTransportVehicle>& d) {
    d.Field("playerPositionTransform", &PlayerTransportVehicle::playerPositionTransform);
    d.Field("dropoffStartTransform", &PlayerTransportVehicle::dropoffStartTransform);
    d.Field("dropoffDestinationTransform", &PlayerTransportVehicle::dropoffDestinationTransform);
    d.Field("anim", &PlayerTransportVehicle::anim);
    d.Field("fillSliders", &PlayerTransportVehicle::fillSliders);
    d.Field("inEase", &PlayerTransportVehicle::inEase);
    d.Field("outEase", &PlayerTransportVehicle::outEase);
    d.Field("inDuration", &PlayerTransportVehicle::inDuration);
    d.Field("outDuration", &PlayerTransportVehicle::outDuration);
    d.Operation("OnMotionCompleted", &PlayerTransportVehicle::OnMotionCompleted);
    d.Operation("OnHelicopterEntranceAnimationCompleted",
                &PlayerTransportVehicle::OnHelicopterEntranceAnimationCompleted);
}

bool PlayerTransportVehicle::IsPlayerBody(const engine::Collider& other) {
    // The player component is looked up on the attached rigidbody's object, so a collider without
    // a body never counts.
    const engine::Rigidbody* body = other.AttachedRigidbody();
    return body != nullptr && body->GetGameObject().GetComponent<PlayerController>() != nullptr;
}

void PlayerTransportVehicle::SetFill(float value) {
    for (const engine::Ref<engine::Slider>& slider : fillSliders) {
        if (slider) {
            slider->SetValue(value);
        }
    }
}

void PlayerTransportVehicle::OnTriggerEnter(engine::Collider& other) {
    // An entry during the delay is dropped, not postponed, so the player has to leave and enter
    // again to be counted.
    if (delayActivate > 0.0f) {
        return;
    }
    if (IsPlayerBody(other) && numItemsInZone == 0) {
        numItemsInZone = 1;
    }
}

void PlayerTransportVehicle::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayerBody(other) || numItemsInZone < 1) {
        return;
    }
    numItemsInZone -= 1;
    if (numItemsInZone == 0) {
        playerInZoneTimer = 0.0f;
        failureReported = false;
        SetFill(0.0f);
    }
}

void PlayerTransportVehicle::Update() {
    if (transportTask) {
        return;
    }
    if (delayActivate > 0.0f) {
        delayActivate -= engine::Time::DeltaTime();
    }
    if (numItemsInZone < 1) {
        return;
    }
    playerInZoneTimer += engine::Time::DeltaTime();
    // One second on the pad gives 1 / 2 = 0.5; the clamp holds the bar at 1 on the frame that
    // passes two seconds.
    SetFill(std::clamp(playerInZoneTimer / TotalPlayerInZoneTimer, 0.0f, 1.0f));
    if (playerInZoneTimer >= TotalPlayerInZoneTimer) {
        // The timer is not reset here, so a failed attempt is repeated on the next frame while the
        // player stays.
        TransportVehicle();
        SetFill(0.0f);
    }
}

engine::Task<> PlayerTransportVehicle::TransportVehicle() {
    if (transportTask) {
        co_return;
    }
    const engine::Ref<PlayerTransportVehicle> self(this);
    const engine::Ref<PlayerController> player(PlayerController::Instance());
    if (!player || !playerPositionTransform || !dropoffStartTransform || !dropoffDestinationTransform) {
        // The pad retries every frame while the player stays on it: one line per entry is enough.
        if (!failureReported) {
            engine::Log::Error("Transportation failed!");
            failureReported = true;
        }
        co_return;
    }
    OnTravel.Invoke();
    // Set before the first wait, so that Update and repeat calls already see a running flight.
    transportTask.emplace();
    const engine::Task<bool> landed = transportTask->GetTask();
    if (isTutorialActive) {
        onTutorialCompleted.Invoke(this);
        isTutorialCompleted = true;
    }
    SetBlocked(*player, this, true);
    engine::Transform& body = player->GetTransform();
    body.SetParent(playerPositionTransform.Get(), true);
    engine::Sequence boarding = engine::Tweens::CreateSequence();
    boarding.Append(
        engine::DOLocalJump(body, engine::Vector3::Zero(), kJumpPower, kJumps, inDuration).SetEase(inEase));
    boarding.Join(engine::DOLocalRotateQuaternion(body, engine::Quaternion::Identity(), kSeatTurnSeconds));
    if (CameraControl* cameras = CameraControl::Instance()) {
        cameras->SetActiveCamera("Travel", true);
    }
    co_await engine::WhenDone(boarding);
    // This object can be destroyed during a wait, so self is checked before its members are used
    // again.
    if (!self) {
        co_return;
    }
    if (anim) {
        anim->SetTrigger("Transport");
    }
    // Resumes once OnMotionCompleted sets the result. The code below uses body, which refers to
    // the player's own transform, so the player is checked as well.
    co_await landed;
    if (!self || !player) {
        co_return;
    }
    body.SetParent(nullptr, true);
    // With 0 finished flights the count is even and the player lands at the destination; with 1 it
    // is odd and they land at the start. The count grows after the landing, so it still describes
    // earlier flights here.
    const engine::Transform* landing =
        movementOn % 2 == 1 ? dropoffStartTransform.Get() : dropoffDestinationTransform.Get();
    engine::Vector3 target = landing != nullptr ? landing->Position() : body.Position();
    target.y = 0.0f;
    co_await engine::WhenDone(engine::DOJump(body, target, kJumpPower, kJumps, outDuration).SetEase(outEase));
    if (!self || !player) {
        co_return;
    }
    if (CameraControl* cameras = CameraControl::Instance()) {
        cameras->SetActiveCamera("InGame");
    }
    SetBlocked(*player, this, false);
    transportTask.reset();
    // Update returns early during a flight, so this delay begins to count down only after
    // transportTask is cleared.
    delayActivate = kReentryDelay;
    movementOn += 1;
}

void PlayerTransportVehicle::OnMotionCompleted() {
    // An event that arrives with no flight running is ignored.
    if (transportTask) {
        transportTask->TrySetResult(true);
    }
}

void PlayerTransportVehicle::OnHelicopterEntranceAnimationCompleted() {
    if (RVZoneSaveController* zone = GetGameObject().GetComponentInParent<RVZoneSaveController>(true)) {
        zone->DeactivateCamAnimation();
    }
}

} // namespace game
