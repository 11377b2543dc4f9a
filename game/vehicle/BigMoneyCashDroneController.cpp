/*
 * Runs a drone that hands out cash once its reward button has been completed. While the player
 * stands in the trigger zone, Update fills a bar and a full bar completes the button.
 * DoActivateThis marks the purchase and starts the animation, and OnCashLanded fixes the value and
 * starts Payout. Payout bursts the crate, throws the notes in batches over several frames and
 * destroys the drone. The flags isBought and isPaying keep a purchase and a payout from happening
 * twice.
 */
#include "game/vehicle/BigMoneyCashDroneController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/control/ADManager.h"
#include "game/control/GameManager.h"
#include "game/control/resources/ResourceManager.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CollectableCash.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/RewardedADButton.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

/// A random axis shorter than this is no direction: the rotation keeps the zero axis.
constexpr float kMinAxisLength = 1e-5f;
/// The notes' spin takes twice the move's time.
constexpr float kSpinDurationFactor = 2.0f;
/// Money look of the notes.
constexpr int kMoneyIndex = 0;

} // namespace

void BigMoneyCashDroneController::Declare(engine::Declaration<BigMoneyCashDroneController>& d) {
    d.Field("adButton", &BigMoneyCashDroneController::adButton);
    d.Field("anim", &BigMoneyCashDroneController::anim);
    d.Field("cashSpawnTransform", &BigMoneyCashDroneController::cashSpawnTransform);
    d.Field("cashGroupParent", &BigMoneyCashDroneController::cashGroupParent);
    d.Field("yOffset", &BigMoneyCashDroneController::yOffset);
    d.Field("xzOffset", &BigMoneyCashDroneController::xzOffset);
    d.Field("duration", &BigMoneyCashDroneController::duration);
    d.Field("period", &BigMoneyCashDroneController::period);
    d.Field("amplitude", &BigMoneyCashDroneController::amplitude);
    d.Field("numPerStep", &BigMoneyCashDroneController::numPerStep);
    d.Field("totalNum", &BigMoneyCashDroneController::totalNum);
    d.Field("allCratePieces", &BigMoneyCashDroneController::allCratePieces);
    d.Field("cashSound", &BigMoneyCashDroneController::cashSound);
    d.Operation("DoActivateThis", &BigMoneyCashDroneController::DoActivateThis);
    d.Operation("OnCashLanded", &BigMoneyCashDroneController::OnCashLanded);
    d.Operation("OnExitAnimationCompleted", &BigMoneyCashDroneController::OnExitAnimationCompleted);
}

// The one place where the bar changes, so fillAmount and both animator parameters stay in step.
// The amount is kept even without an animator, which lets the bar still complete.
void BigMoneyCashDroneController::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
    if (engine::Animator* animator = anim.Get()) {
        animator->SetFloat("Fill Amount", fillAmount);
        animator->SetBool("Is Filling", fillAmount > 0.0f);
    }
}

void BigMoneyCashDroneController::Start() {
    if (RewardedADButton* button = adButton.Get()) {
        button->TriggerIsShown();
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : allCratePieces) {
        // Prepares the pieces long before BurstCrate activates them; empty entries are skipped
        // here as they are there.
        if (piece) {
            piece->InitializeAwake();
        }
    }
}

void BigMoneyCashDroneController::Update() {
    // After the purchase both the bar and the countdown stand still, so the drone cannot start
    // leaving while it waits to pay.
    if (isBought) {
        return;
    }
    if (IsLeaving()) {
        // Kept clear every frame: a bar filled now would pay for a drone that is about to go.
        if (engine::Animator* animator = anim.Get()) {
            animator->SetBool("Active", false);
        }
        SetFillAmount(0.0f);
        return;
    }
    if (numItemsInZone > 0) {
        const double fillSeconds = ADManager::RVADFillBarDelayTimer();
        // Each frame adds its share of the fill time: with 2 seconds and frames of 0.02 the bar
        // grows by 0.01 and is full after about 100 frames. A time of zero or less fills it at
        // once and avoids the division.
        SetFillAmount(fillSeconds > 0.0
                          ? fillAmount + engine::Time::DeltaTime() / static_cast<float>(fillSeconds)
                          : 1.0f);
        if (fillAmount >= 1.0f) {
            // Emptied before the button is told, so the next frame starts a new fill instead of
            // completing the button again.
            SetFillAmount(0.0f);
            if (RewardedADButton* button = adButton.Get()) {
                button->OnButtonPressCompleted();
            }
        }
        return;
    }
    // Reached only with nobody in the zone: the drone's remaining time does not run down while the
    // player is filling the bar.
    delayActive -= engine::Time::DeltaTime();
}

void BigMoneyCashDroneController::OnTriggerEnter(engine::Collider& other) {
    // Counts colliders, not players: a player body with two colliders raises the count to 2, and
    // both have to leave before the zone is empty again.
    if (PlayerController::OfBody(other.AttachedRigidbody()) != nullptr) {
        ++numItemsInZone;
    }
}

void BigMoneyCashDroneController::OnTriggerExit(engine::Collider& other) {
    // The check for a positive count keeps an exit without a matching enter from pushing it below
    // zero. One exit clears the bar even when another collider is still inside.
    if (numItemsInZone > 0 && PlayerController::OfBody(other.AttachedRigidbody()) != nullptr) {
        SetFillAmount(0.0f);
        --numItemsInZone;
    }
}

void BigMoneyCashDroneController::DoActivateThis() {
    // Bought at once: a second completion (or one after the drone began to leave) pays nothing more.
    if (isBought || IsLeaving()) {
        return;
    }
    isBought = true;
    SetFillAmount(0.0f);
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Bought");
    }
}

void BigMoneyCashDroneController::OnCashLanded() {
    // A repeated call must not start a second Payout, which would hand out the whole value again.
    if (isPaying) {
        return;
    }
    // Set here as well, so that Update stops even when the landing comes without DoActivateThis.
    isBought = true;
    isPaying = true;
    const GameManager* manager = GameManager::Instance();
    // Without a game manager the level value counts as 0; kMinimumValue is the lower bound in
    // either case.
    value =
        std::max(kLevelValueShare * (manager != nullptr ? manager->GetLevelValue(-1) : 0.0f), kMinimumValue);
    StartRoutine(Payout());
}

void BigMoneyCashDroneController::OnExitAnimationCompleted() {
    engine::Object::Destroy(&GetGameObject());
}

void BigMoneyCashDroneController::BurstCrate() {
    // Read before the money is hidden, and used as the common centre that pushes the pieces
    // outwards.
    const engine::Vector3 centre = cashGroupParent ? cashGroupParent->Position() : GetTransform().Position();
    for (const engine::Ref<FallingBuildingPiece>& held : allCratePieces) {
        FallingBuildingPiece* piece = held.Get();
        if (piece == nullptr) {
            continue;
        }
        // Taken out of the drone's hierarchy first, so that the pieces do not disappear with it
        // when Payout destroys the drone.
        piece->GetTransform().SetParent(nullptr, true);
        piece->IsDust = false;
        piece->ActivateThis();
        if (engine::Rigidbody* body = piece->Rigidbody.Get()) {
            body->AddExplosionForce(kBurstForce, centre, kBurstRadius);
            // A random direction and strength per piece, so they do not tumble alike;
            // VelocityChange makes the spin independent of mass.
            body->AddTorque(engine::Random::InsideUnitSphere() * kBurstSpin,
                            engine::ForceMode::VelocityChange);
        }
    }
    if (engine::Transform* money = cashGroupParent.Get()) {
        money->GetGameObject().SetActive(false);
    }
}

// Takes a note from the pool and sends it to a random point around from, where it collects itself
// for the player. When no note can be had, its value is credited directly, multiplier included.
void BigMoneyCashDroneController::ThrowNote(engine::Vector3 from, float noteValue) {
    ResourceManager* pools = ResourceManager::Instance();
    engine::GameObject* object =
        pools != nullptr ? pools->SpawnFromPool(CollectableCash::kPoolTag, from) : nullptr;
    CollectableCash* note = object != nullptr ? object->GetComponent<CollectableCash>() : nullptr;
    if (note == nullptr) {
        // Without the pool the money still has to arrive.
        if (ScriptableCurrency* cash = CashCurrency()) {
            cash->IncrementValue(noteValue * cash->GetCurrentMultiplier());
        }
        return;
    }
    engine::Transform& transform = note->GetTransform();
    transform.SetLocalScale(engine::Vector3::One() * kNoteScale);
    note->SetValueAndInitialize(noteValue, kMoneyIndex, nullptr);
    // The note may drift up to xzOffset to either side on both ground axes, while yOffset holds
    // the lowest and highest vertical shift.
    const engine::Vector3 target = from + engine::Vector3{engine::Random::Range(-xzOffset, xzOffset),
                                                          engine::Random::Range(yOffset.x, yOffset.y),
                                                          engine::Random::Range(-xzOffset, xzOffset)};
    engine::Vector3 axis = engine::Random::InsideUnitSphere();
    axis = axis.Magnitude() > kMinAxisLength ? axis.Normalized() : engine::Vector3::Zero();
    // The scaled axis serves as a set of target angles: an axis of (0, 1, 0) with 90 gives a turn
    // to (0, 90, 0).
    const engine::Vector3 spin = axis * engine::Random::Range(0.0f, 360.0f);
    // The tween ends later, when the note may be gone; the callback therefore holds a reference it
    // can check instead of a bare pointer.
    engine::Ref<CollectableCash> thrown(note);
    engine::Sequence burst = engine::Tweens::CreateSequence();
    // Collection hangs on the move alone, not on the whole sequence: with a duration of 1 second
    // the note is collected after 1, although the spin joined below would run for 2.
    burst.Append(engine::DOMove(transform, target, duration)
                     .SetEase(engine::Ease::OutElastic, amplitude, period)
                     .OnComplete([thrown] {
                         if (CollectableCash* landed = thrown.Get()) {
                             landed->Collect(PlayerController::Instance(), false);
                         }
                     }));
    burst.Join(engine::DORotate(transform, spin, kSpinDurationFactor * duration)
                   .SetEase(engine::Ease::OutElastic, amplitude, period));
    // The note is given the sequence because the drone may be destroyed while the tween is still
    // running.
    note->AddTween(burst);
}

engine::Routine BigMoneyCashDroneController::Payout() {
    // Lets the routine find out after each pause whether the drone still exists, before it touches
    // a member again.
    engine::Ref<BigMoneyCashDroneController> self(this);
    // At least one note, which also keeps the division below from being by zero.
    const int count = std::max(totalNum, 1);
    const float noteValue = value / static_cast<float>(count);
    BurstCrate();
    // A step of zero would make the remainder in the loop undefined.
    const int perStep = std::max(numPerStep, 1);
    for (int i = 0; i < count; ++i) {
        // Read anew for each note, since the drone may have moved between batches.
        const engine::Vector3 from =
            cashSpawnTransform ? cashSpawnTransform->Position() : GetTransform().Position();
        ThrowNote(from, noteValue);
        if (engine::AudioSource* sound = cashSound.Get()) {
            sound->Play();
        }
        // The first batch holds one note more, because index 0 never pauses: with 7 notes and a
        // step of 3, indices 0 to 3 go in the first frame and 4 to 6 in the next.
        if (i > 0 && i % perStep == 0) {
            co_await engine::WaitForEndOfFrame();
            if (!self) {
                co_return;
            }
        }
    }
    // The drone goes as soon as the last note is thrown; notes still in flight finish on their
    // own.
    OnExitAnimationCompleted();
}

} // namespace game
