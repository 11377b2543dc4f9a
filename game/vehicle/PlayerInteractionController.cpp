/*
 * Sizes the collection sphere from a growing list of terms and forwards its trigger contacts to
 * interactable objects. Awake records the sphere's authored scale, then Start subscribes to the
 * magnet powerups and applies those already active. Both kinds of magnet end in AddScaler, which
 * recomputes the scale from the recorded base. The cash sound is separate and limits itself by
 * game time.
 */
#include "game/vehicle/PlayerInteractionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/IPlayerInteractable.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

/// Size terms of the day magnet and of each permanent magnet.
constexpr float kDayMagnet = 2.5f;
constexpr float kForeverMagnet = 0.25f;
/// Game seconds between two cash sounds.
constexpr float kCashSoundGap = 0.05f;

} // namespace

void PlayerInteractionController::Declare(engine::Declaration<PlayerInteractionController>& d) {
    d.Field("cashPickupWrapper", &PlayerInteractionController::cashPickupWrapper);
    d.Field("collectionSphereTransform", &PlayerInteractionController::collectionSphereTransform);
    d.Field("collectionRangeDayPowerup", &PlayerInteractionController::collectionRangeDayPowerup);
    d.Field("collectionRangeForeverPowerup", &PlayerInteractionController::collectionRangeForeverPowerup);
    d.Field("collectionRangeForeverPowerup2", &PlayerInteractionController::collectionRangeForeverPowerup2);
    d.Operation("DoCashSound", &PlayerInteractionController::DoCashSound);
}

// Must run before a term is added, since AddScaler multiplies this base. Without a sphere the base
// stays at one.
void PlayerInteractionController::Awake() {
    if (engine::Transform* sphere = collectionSphereTransform.Get()) {
        baseScale = sphere->LocalScale();
    }
}

void PlayerInteractionController::Start() {
    player = PlayerController::Instance();
    if (ScriptablePowerup* day = collectionRangeDayPowerup.Get()) {
        dayHandle = day->OnActiveStatusChanged.Add(
            this, [this](bool active, ScriptablePowerup*) { DayMagnetChanged(active); });
        // The event reports changes only, so a magnet that is already on at this point has to be
        // applied by hand.
        DayMagnetChanged(day->Active);
    }
    // Each pair carries the address of its handle member, so the callback can later zero the
    // member itself and not a copy.
    for (auto [powerup, handle] : {std::pair{collectionRangeForeverPowerup.Get(), &foreverHandle},
                                   std::pair{collectionRangeForeverPowerup2.Get(), &forever2Handle}}) {
        if (powerup != nullptr) {
            *handle = powerup->OnActiveStatusChanged.Add(
                this, [this, powerup, handle](bool active, ScriptablePowerup*) {
                    ForeverMagnetChanged(*powerup, *handle, active);
                });
            // Has to come after the subscription: ForeverMagnetChanged takes a zero handle to mean
            // that the term is already counted and would skip it.
            ForeverMagnetChanged(*powerup, *handle, powerup->Active);
        }
    }
}

void PlayerInteractionController::OnDestroy() {
    for (auto [powerup, handle] : {std::pair{collectionRangeDayPowerup.Get(), dayHandle},
                                   std::pair{collectionRangeForeverPowerup.Get(), foreverHandle},
                                   std::pair{collectionRangeForeverPowerup2.Get(), forever2Handle}}) {
        if (powerup != nullptr) {
            powerup->OnActiveStatusChanged.Remove(handle);
        }
    }
}

// The remembered status starts as false, so an inactive magnet at start adds nothing, and a
// repeated report of the same status is not counted twice. Switching off appends -2.5, which
// cancels the earlier 2.5.
void PlayerInteractionController::DayMagnetChanged(bool active) {
    if (active == lastScaleStatus) {
        return;
    }
    lastScaleStatus = active;
    AddScaler(active ? kDayMagnet : -kDayMagnet);
}

void PlayerInteractionController::ForeverMagnetChanged(ScriptablePowerup& powerup,
                                                       engine::EventHandle& handle, bool active) {
    if (!active || handle == 0) {
        return;
    }
    // The term is added once, the first time the magnet is seen active, and never taken back.
    powerup.OnActiveStatusChanged.Remove(handle);
    handle = 0;
    AddScaler(kForeverMagnet);
}

// Scaling the base and not the current size keeps repeated calls from compounding. The day magnet
// with one permanent magnet gives 1 + 2.5 + 0.25 = 3.75 times the base; when the day magnet ends,
// the sum leaves 1.25 times.
void PlayerInteractionController::AddScaler(float scaler) {
    allScalers.push_back(scaler);
    float sum = 0.0f;
    for (float term : allScalers) {
        sum += term;
    }
    if (engine::Transform* sphere = collectionSphereTransform.Get()) {
        sphere->SetLocalScale(baseScale * (1.0f + sum));
    }
}

// A negative last time means that no sound has played yet, so the first call gets through. Calls
// at 1.00, 1.03 and 1.06 s play the first and the third, as a skipped call does not move the last
// time.
void PlayerInteractionController::DoCashSound() {
    engine::AudioSource* sound = cashPickupWrapper.Get();
    const float now = engine::Time::ScaledTime();
    if (sound != nullptr && (lastCashTime < 0.0f || now - lastCashTime > kCashSoundGap)) {
        lastCashTime = now;
        sound->Play();
    }
}

// The interactable is looked up on the collider's own object; objects without one are ignored,
// here and on exit.
void PlayerInteractionController::OnTriggerEnter(engine::Collider& other) {
    if (IPlayerInteractable* interactable = other.GetGameObject().GetComponent<IPlayerInteractable>()) {
        interactable->OnPlayerEnteredZone(player.Get());
    }
}

void PlayerInteractionController::OnTriggerExit(engine::Collider& other) {
    if (IPlayerInteractable* interactable = other.GetGameObject().GetComponent<IPlayerInteractable>()) {
        interactable->OnPlayerExitZone(player.Get());
    }
}

} // namespace game
