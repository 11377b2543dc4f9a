/*
 * Switches a suction effect and animation with the current clean-up zone and collects the ground
 * pieces that enter the trigger. Start subscribes to zone changes, OnEnable takes over the zone
 * already set, and OnDestroy unsubscribes. A touched piece loses its collider and then runs
 * through the CollectPiece coroutine: flight to the mouth, sound, jump to the spit-out point,
 * hand-over to a grinder. Several flights can overlap, and they share the counter that picks the
 * grinder.
 */
#include "game/construction/VaccumTruckInteractionController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTask.h"
#include "engine/tween/Tweens.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/gameplay/GrinderDropoff.h"

namespace game {

void VaccumTruckInteractionController::Declare(engine::Declaration<VaccumTruckInteractionController>& d) {
    d.Required("collectionTransform", &VaccumTruckInteractionController::collectionTransform);
    d.Required("spitOutTransform", &VaccumTruckInteractionController::spitOutTransform);
    d.Field("allDropoffs", &VaccumTruckInteractionController::allDropoffs);
    d.Field("system", &VaccumTruckInteractionController::system);
    d.Field("suckItemWrapper", &VaccumTruckInteractionController::suckItemWrapper);
    d.Field("vaccumAnim", &VaccumTruckInteractionController::vaccumAnim);
}

void VaccumTruckInteractionController::Start() {
    cleanUpHandle = ConstructionTileGroupManager::OnCurrentCleanUpTileChanged.Add(
        this, [this](ConstructionTileGroupManager* zone) { SetVaccumStatus(zone != nullptr); });
    following = true;
}

// Reads the zone directly, because one set before Start has subscribed would not reach the
// handler.
void VaccumTruckInteractionController::OnEnable() {
    SetVaccumStatus(ConstructionTileGroupManager::CurrentCleanUpTile() != nullptr);
}

void VaccumTruckInteractionController::OnDestroy() {
    if (following) {
        ConstructionTileGroupManager::OnCurrentCleanUpTileChanged.Remove(cleanUpHandle);
        following = false;
    }
}

void VaccumTruckInteractionController::SetVaccumStatus(bool on) {
    if (vaccumAnim) {
        vaccumAnim->SetBool("Active", on);
    }
    if (!system) {
        return;
    }
    if (on) {
        system->Play(true);
    } else {
        // Only the emission ends; particles already in the air live out their time.
        system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    }
}

void VaccumTruckInteractionController::OnTriggerEnter(engine::Collider& other) {
    CleanableGroundPiece* piece = other.GetComponent<CleanableGroundPiece>();
    if (piece == nullptr) {
        return;
    }
    piece->CompleteTutorial();
    // With this collider gone, the piece cannot set off the trigger through it again during its
    // flight.
    engine::Object::DestroyImmediate(&other);
    CollectPiece(piece);
}

engine::Task<> VaccumTruckInteractionController::CollectPiece(CleanableGroundPiece* piece) {
    // Refs are held because the truck and the piece can each be destroyed during the flight; both
    // are tested again after the wait.
    const engine::Ref<VaccumTruckInteractionController> self(this);
    const engine::Ref<CleanableGroundPiece> target(piece);
    if (!target || !collectionTransform) {
        engine::Log::Error("Piece collection failed, object likely destroyed");
        co_return;
    }
    engine::Transform& transform = target->GetTransform();
    // Half a turn about a random axis, so that pieces tumble differently.
    const engine::Quaternion turned =
        transform.Rotation() * engine::Quaternion::AngleAxis(kSuckTurn, engine::Random::OnUnitSphere());
    engine::Sequence flight = engine::Tweens::CreateSequence();
    flight.Append(engine::DOMove(transform, collectionTransform->Position(), kSuckSeconds)
                      .SetEase(engine::Ease::Linear));
    flight.Join(engine::DORotateQuaternion(transform, turned, kSuckSeconds).SetEase(engine::Ease::Linear));
    co_await engine::WhenDone(flight);
    if (!self) {
        co_return;
    }
    if (suckItemWrapper) {
        suckItemWrapper->Play();
    }
    if (!target) {
        co_return;
    }
    if (allDropoffs.empty()) {
        engine::Log::Error("VaccumTruckInteractionController '" + Name() + "' has no grinders");
        co_return;
    }
    if (spitOutTransform) {
        target->GetTransform().SetPosition(spitOutTransform->Position());
    }
    // The counter wraps by modulo: with three grinders, a count of 4 picks index 1. It is advanced
    // after the hand-over, also when the slot is empty, so the next piece tries the next one.
    const engine::Ref<GrinderDropoff>& grinder =
        allDropoffs[static_cast<std::size_t>(dropoffOn) % allDropoffs.size()];
    if (grinder) {
        grinder->CollectSinglePiece(target.Get());
    }
    ++dropoffOn;
}

} // namespace game
