/*
 * Switches structures on near the player and off again farther away. Registered structures are
 * tested in every physics step against a point shifted from the player towards them, and the fade
 * checkers determine how far. Explosions use the same list to wake structures within their radius
 * for a while. Destroyed structures stay listed but are skipped.
 */
#include "game/vehicle/PlayerFadeController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/gameplay/DestructableStructureController.h"

namespace game {

namespace {

/// Seconds an explosion holds a woken structure in its full form.
constexpr float kExplosionHold = 1.5f;

} // namespace

void PlayerFadeController::AddStructure(DestructableStructureController* structure) {
    allStructures.emplace_back(structure);
}

void PlayerFadeController::AddFadeChecker(const engine::Object* owner, float distance) {
    // One entry per owner: a second request with another distance is ignored until the first is
    // removed.
    for (const AllFadeCheckers& checker : allFadeCheckers) {
        if (checker.AssociatedObject.Get() == owner) {
            return;
        }
    }
    allFadeCheckers.push_back({engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)), distance});
    Refresh();
}

void PlayerFadeController::RemoveFadeChecker(const engine::Object* owner) {
    auto found =
        std::find_if(allFadeCheckers.begin(), allFadeCheckers.end(), [owner](const AllFadeCheckers& checker) {
            return checker.AssociatedObject.Get() == owner;
        });
    if (found != allFadeCheckers.end()) {
        allFadeCheckers.erase(found);
        Refresh();
    }
}

// The largest distance counts, not the sum: 5 and 8 give 8, and removing the 8 gives 5. It starts
// from 0, so a negative value has no effect. A destroyed owner's distance stays in force until the
// next added or removed checker brings a refresh.
void PlayerFadeController::Refresh() {
    for (std::size_t i = allFadeCheckers.size(); i-- > 0;) {
        if (allFadeCheckers[i].AssociatedObject.Get() == nullptr) {
            allFadeCheckers.erase(allFadeCheckers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    additionalPlayerMovement = 0.0f;
    for (const AllFadeCheckers& checker : allFadeCheckers) {
        additionalPlayerMovement = std::max(additionalPlayerMovement, checker.MovementValue);
    }
}

void PlayerFadeController::FixedUpdate() {
    const engine::Vector3 player = GetTransform().Position();
    for (const engine::Ref<DestructableStructureController>& held : allStructures) {
        DestructableStructureController* structure = held.Get();
        if (structure == nullptr) {
            continue;
        }
        const engine::Vector3 position = structure->GetTransform().Position();
        // Taking the height of the building's centre keeps the player's own height out of the
        // test.
        const engine::Vector3 p(player.x, structure->BuildingBounds.center.y, player.z);
        // With 6 units extra, a player 20 units from the structure is tested as if 14 away; the
        // point stops at the structure instead of passing it.
        const engine::Vector3 ahead = engine::Vector3::MoveTowards(p, position, additionalPlayerMovement);
        // Between the two bounds neither call is made, so a structure keeps its state and does not
        // flicker when the player moves along the edge.
        if (structure->BuildingBoundsExpanded.Contains(ahead)) {
            structure->SetEnabledStatus(true, false, 0.0f);
        } else if (!structure->BuildingBoundsExpandedSoftZone.Contains(ahead)) {
            structure->SetEnabledStatus(false, false, 0.0f);
        }
    }
}

void PlayerFadeController::OnExplosionActivated(float radius, engine::Vector3 position) {
    for (const engine::Ref<DestructableStructureController>& held : allStructures) {
        DestructableStructureController* structure = held.Get();
        if (structure == nullptr) {
            continue;
        }
        const engine::Vector3 q(position.x, structure->BuildingBounds.center.y, position.z);
        // Measures to the nearest point of the box, not its centre, and only across the ground. A
        // gap of 3 by 4 units gives 25 and is just reached by radius 5; a blast inside the box
        // gives 0.
        const engine::Vector3 c = structure->BuildingBoundsExpanded.ClosestPoint(q);
        const float dx = c.x - q.x;
        const float dz = c.z - q.z;
        if (dx * dx + dz * dz <= radius * radius) {
            // The hold is needed because the next FixedUpdate asks to switch the structure off
            // again if the player is far away.
            structure->SetEnabledStatus(true, false, kExplosionHold);
        }
    }
}

} // namespace game
