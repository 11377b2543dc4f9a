/*
 * Builds a simple vehicle for the structure tests and registers it as the current player. Create
 * puts together a solid box and, as a child, a larger trigger sphere on the collection layer;
 * FixedUpdate then moves the body at the speed a test sets in drive.
 */
#include "tests/game/gameplay/StandInVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/FallingBuildingPiece.h"

namespace game_fixtures {

StandInVehicle* StandInVehicle::Create(engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create("Vehicle");
    object->SetLayer(kPlayerLayer);
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.0f, 1.5f});
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Without gravity the height depends on drive alone, so no ground is needed.
    body->SetUseGravity(false);
    engine::GameObject* sphere = engine::GameObject::Create("Collection Sphere");
    sphere->SetLayer(game::FallingBuildingPiece::kCollectionSphereLayer);
    sphere->GetTransform().SetParent(&object->GetTransform(), false);
    auto* trigger = sphere->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(3.0f);
    // Added after the Rigidbody, which FixedUpdate uses without a null check.
    auto* vehicle = object->AddComponent<StandInVehicle>();
    game::StructurePlayer::SetCurrent(vehicle);
    return vehicle;
}

engine::Vector3 StandInVehicle::Position() const {
    return GetTransform().Position();
}

void StandInVehicle::FixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody>();
    // Both velocities are set again in each fixed step, so a collision cannot slow or turn the
    // vehicle for longer than that.
    body->SetVelocity(drive);
    body->SetAngularVelocity(engine::Vector3::Zero());
}

} // namespace game_fixtures
