/*
 * Runs the looks of a vehicle model and feeds the speed upgrade into the player's movement. Awake
 * records the trailer's rotation, Start mounts ornaments and, only under a player root, hooks up
 * movement, fading and the speed upgrade, and LateUpdate then swings the trailer behind the part
 * it follows. Display copies never get a movement controller from Start, so their trailer simply
 * holds its recorded rotation. OnDestroy undoes the fade and speed registrations made for the
 * driven model.
 */
#include "game/vehicle/VechicleGraphicsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "game/control/SkinManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

namespace {

/// Units the hidden trailer's part is parked below its place.
constexpr float kTrailerPark = 99.0f;
/// The trailer follows fully from this speed on, at this rate, and lags by at most this many degrees.
constexpr float kTrailerFullFollowSpeed = 0.3f;
constexpr float kTrailerFollowRate = 4.0f;
constexpr float kTrailerMaxLag = 45.0f;
/// Rotations this close count as one.
constexpr float kSameRotationDot = 0.999999f;

} // namespace

// Searches the parents on each call, so the answer follows the model's current place in the
// hierarchy.
bool VechicleGraphicsController::UnderPlayer() const {
    return GetGameObject().GetComponentInParent<PlayerController>() != nullptr;
}

void VechicleGraphicsController::Awake() {
    if (engine::Transform* trailer = trailerRotationTransform.Get()) {
        // Starting from the trailer's own rotation keeps the first LateUpdate from snapping it to
        // a default one.
        currentRotation = trailer->Rotation();
    }
}

void VechicleGraphicsController::TrailerActiveStatusChanged(bool status) {
    engine::GameObject* visuals = trailerParentObject.Get();
    // The park offset is relative, so a repeated status must stop here; otherwise two hides in a
    // row would sink the part by 198 units.
    if (visuals == nullptr || visuals->ActiveSelf() == status) {
        return;
    }
    if (engine::Transform* trailer = trailerRotationTransform.Get()) {
        trailer->SetLocalPosition(trailer->LocalPosition() +
                                  engine::Vector3::Up() * (status ? kTrailerPark : -kTrailerPark));
    }
    visuals->SetActive(status);
}

void VechicleGraphicsController::LateUpdate() {
    engine::Transform* target = targetRotationTransform.Get();
    const PlayerVehicleMovementController* movement = movementController.Get();
    if (target != nullptr && movement != nullptr) {
        const engine::Quaternion wanted = target->Rotation();
        // Following scales with speed: at 0.15 the clamp gives 0.5, so a frame of 0.02 s closes
        // 0.5 * 4 * 0.02 = 4% of the gap. At standstill the share is 0 and the trailer keeps its
        // angle.
        const float follow =
            engine::Time::DeltaTime() *
            engine::Mathf::Clamp01(movement->CurrentMovementSpeed / kTrailerFullFollowSpeed) *
            kTrailerFollowRate;
        currentRotation = engine::Quaternion::Lerp(currentRotation, wanted, follow);
        const float angle = engine::Quaternion::Angle(currentRotation, wanted);
        if (angle > kTrailerMaxLag) {
            // Turns just far enough to bring the lag back to the limit: a gap of 60 degrees is
            // closed by 15, leaving 45. This applies at standstill too.
            currentRotation =
                engine::Quaternion::RotateTowards(currentRotation, wanted, angle - kTrailerMaxLag);
        }
        // The absolute value is needed because a quaternion and its negation describe the same
        // rotation. The threshold corresponds to about 0.16 degrees, below which the easing is
        // finished in one step.
        if (std::fabs(engine::Quaternion::Dot(currentRotation, wanted)) > kSameRotationDot) {
            currentRotation = wanted;
        }
    }
    if (engine::Transform* trailer = trailerRotationTransform.Get()) {
        // The world rotation is written every frame, even without a target, so turns of the parent
        // do not carry the trailer along.
        trailer->SetRotation(currentRotation);
    }
}

void VechicleGraphicsController::Start() {
    // Ornaments are only looks, so the garage's display copies wear them too.
    if (SkinManager* skins = SkinManager::Instance()) {
        skins->OnActiveSkinChanged.Add(this, [this](ScriptableSkin* skin) { TryAddSkin(skin); });
        for (const engine::Ref<ScriptableSkin>& skin : skins->AllActiveSkins()) {
            TryAddSkin(skin.Get());
        }
    }
    // A display copy (the garage's) stays inert: only the driven model takes part.
    if (!UnderPlayer()) {
        return;
    }
    if (PlayerController* player = PlayerController::Instance()) {
        movementController = player->GetPlayerVehicleMovementController();
        if (PlayerFadeController* fade = player->GetPlayerFadeController()) {
            fade->AddFadeChecker(this, additionalFadeMove);
        }
    }
    if (ScriptableUpgrade* speed = speedUpgradeUsed.Get()) {
        speedHandle = speed->OnLevelChanged.Add(
            this, [this](ScriptableUpgrade* upgrade, int level) { SpeedLevelChanged(upgrade, level); });
        // The event reports only later changes, so the level already owned is applied once by
        // hand.
        SpeedLevelChanged(speed, speed->GetUpgradeLevel());
    }
}

void VechicleGraphicsController::SpeedLevelChanged(ScriptableUpgrade* upgrade, int level) {
    PlayerVehicleMovementController* movement = PlayerController::CurrentMovement();
    const int usable = upgrade != nullptr ? upgrade->ClampedMaxLevel() : 0;
    // Besides a missing player, this catches an upgrade without usable levels, which would divide
    // by zero below.
    if (movement == nullptr || usable <= 0) {
        return;
    }
    // Clamped because buying stops at MaxLevel, which can lie beyond the usable levels when the
    // cost table is shorter. With speeds 6 and 8 and ten usable levels, level 5 gives 7, and level
    // 12 still gives 8.
    const float share = std::clamp(static_cast<float>(level) / static_cast<float>(usable), 0.0f, 1.0f);
    movement->MovementSpeed =
        movement->BaseMovementSpeed + share * (movement->MaxMovementSpeed - movement->BaseMovementSpeed);
}

void VechicleGraphicsController::TrySetUpgrade(ScriptableUpgrade* upgrade) {
    const auto section = std::find_if(
        AllUpgrades.begin(), AllUpgrades.end(), [upgrade](const VehicleUpgradeDetailSection& entry) {
            // A null upgrade matches no section, so it can be dereferenced once a section is
            // found.
            return upgrade != nullptr && entry.ScriptableUpgrade.Get() == upgrade;
        });
    if (section == AllUpgrades.end()) {
        return;
    }
    // Shifts the star value so that no star (-1) becomes 0. With thresholds 8 and 16, level 10 has
    // reached star 0 and selects the parts whose range includes 1.
    const int level = upgrade->GetStarValueOn() + 1;
    for (PlayerUpgradeController::UpgradeDetails& detail : section->PowerLevelUpgradeDetails) {
        detail.SetActive(false);
    }
    for (PlayerUpgradeController::UpgradeDetails& detail : section->PowerLevelUpgradeDetails) {
        detail.SetActive(detail.IsInActiveRange(level));
    }
}

void VechicleGraphicsController::TryAddSkin(ScriptableSkin* skin) {
    if (skin == nullptr || skin->ThisSkinType != ScriptableSkin::SkinType::Ornament || !ornamentPosition ||
        !skin->ThisPrefab) {
        return;
    }
    engine::GameObject* ornament = engine::Instantiate(*skin->ThisPrefab, ornamentPosition.Get());
    // Resets the local pose so the ornament sits exactly on the mount point and turns with it.
    ornament->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    ornament->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void VechicleGraphicsController::OnDestroy() {
    // Same test as in Start: a display copy made neither registration, so it has none to take back
    // here.
    if (!UnderPlayer()) {
        return;
    }
    if (ScriptableUpgrade* speed = speedUpgradeUsed.Get()) {
        speed->OnLevelChanged.Remove(speedHandle);
    }
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerFadeController* fade = player->GetPlayerFadeController()) {
            fade->RemoveFadeChecker(this);
        }
    }
}

} // namespace game
