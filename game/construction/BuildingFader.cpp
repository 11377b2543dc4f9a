/*
 * Each late frame tests whether the player stands near the ruin with the ruin's collider between
 * them and the camera, and swaps the materials only when that answer changes. Start must run
 * first, because it records the box used for the near test and the materials that Apply puts back.
 */
#include "game/construction/BuildingFader.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/vehicle/PlayerController.h"

namespace game {

void BuildingFader::Start() {
    cam = engine::Camera::Main();
    if (PlayerController* player = PlayerController::Instance()) {
        playerTransform = &player->GetTransform();
    }
    // The first renderer sets the box and the others widen it, so a default box at the origin
    // never gets mixed in.
    bool first = true;
    for (RendererDetails& details : fadeDetails) {
        if (!details.Renderer) {
            continue;
        }
        if (first) {
            scaledBounds = details.Renderer->WorldBounds();
            first = false;
        } else {
            scaledBounds.Encapsulate(details.Renderer->WorldBounds());
        }
        details.OnMaterials = details.Renderer->SharedMaterials();
    }
    scaledBounds.Expand(kBoundsMargin);
}

bool BuildingFader::HidesPlayer() const {
    if (!playerTransform || !cam || !collider || !playerTransform->GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    const engine::Vector3 player = playerTransform->Position();
    // The cheap box test comes first and spares the raycast while the player is far away.
    if (!scaledBounds.Contains(player)) {
        return false;
    }
    const engine::Vector3 toCamera = cam->GetTransform().Position() - player;
    // The ray's length stops it at the camera, and all hits are searched because another object
    // may lie in front of the ruin's collider.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(player, toCamera, toCamera.Magnitude(), engine::Physics::kAllLayers)) {
        if (hit.collider == collider.Get()) {
            return true;
        }
    }
    return false;
}

void BuildingFader::LateUpdate() {
    if (isLocked) {
        return;
    }
    const bool hiding = HidesPlayer();
    if (hiding != currentStatus) {
        Apply(hiding);
        currentStatus = hiding;
    }
}

void BuildingFader::Apply(bool hiding) {
    for (RendererDetails& details : fadeDetails) {
        if (details.Renderer) {
            details.Renderer->SetSharedMaterials(hiding ? details.OffMaterials : details.OnMaterials);
        }
    }
}

void BuildingFader::DeactivateAndLockThis() {
    // Nothing here clears the lock, so LateUpdate cannot swap the materials again after the
    // restore.
    isLocked = true;
    Apply(false);
}

} // namespace game
