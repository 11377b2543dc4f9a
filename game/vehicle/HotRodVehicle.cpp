/*
 * Adds a share that grows with the magnet upgrade's level to the player's interaction controller
 * while this vehicle is under the player, and takes it back on destruction.
 */
#include "game/vehicle/HotRodVehicle.h"

#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerInteractionController.h"

namespace game {

namespace {

PlayerInteractionController* Sphere() {
    const PlayerController* player = PlayerController::Instance();
    return player != nullptr ? player->GetPlayerInteractionController() : nullptr;
}

} // namespace

void HotRodVehicle::Start() {
    VechicleGraphicsController::Start();
    ScriptableUpgrade* magnet = magnetUpgrade.Get();
    if (!UnderPlayer() || magnet == nullptr) {
        return;
    }
    // Applied once by hand, because the subscription reports only later changes.
    OnSizeChanged(magnet, magnet->GetUpgradeLevel());
    sizeHandle = magnet->OnLevelChanged.Add(
        this, [this](ScriptableUpgrade* upgrade, int level) { OnSizeChanged(upgrade, level); });
}

void HotRodVehicle::OnSizeChanged(ScriptableUpgrade* upgrade, int level) {
    PlayerInteractionController* sphere = Sphere();
    const int usable = upgrade != nullptr ? upgrade->ClampedMaxLevel() : 0;
    // A max level of 0 would divide by zero below; leaving here keeps the controller and lastSize
    // in step.
    if (sphere == nullptr || usable <= 0) {
        return;
    }
    // The old share comes out first, so that only one counts. With RadiScaler 1, RadiScalerMax 3
    // and level 2 of 4, the new share is 1 + 2 * 2 / 4 = 2.
    sphere->AddScaler(-lastSize);
    const float size =
        RadiScaler + (RadiScalerMax - RadiScaler) * static_cast<float>(level) / static_cast<float>(usable);
    sphere->AddScaler(size);
    lastSize = size;
}

void HotRodVehicle::OnDestroy() {
    VechicleGraphicsController::OnDestroy();
    // Matches the check in Start: a copy that added nothing has nothing to take back.
    if (!UnderPlayer()) {
        return;
    }
    if (ScriptableUpgrade* magnet = magnetUpgrade.Get()) {
        magnet->OnLevelChanged.Remove(sizeHandle);
    }
    if (PlayerInteractionController* sphere = Sphere()) {
        sphere->AddScaler(-lastSize);
    }
    lastSize = 0.0f;
}

} // namespace game
