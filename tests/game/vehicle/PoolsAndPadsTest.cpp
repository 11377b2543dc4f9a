/*
 * Object pools, shared material and mesh caches, a ground pad and the detail switching of
 * buildings are tested here around one vehicle. The pool tests build a manager with two small
 * pools, spawn until one runs out and let frames bring the objects back. The pad and building
 * tests use the vehicle fixture directly: they drive or place the player, run frames and then read
 * the state. Their expected values follow from positions, box edges and frame counts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAsset.h"
#include "game/control/resources/DustandDebrisController.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/control/resources/PhysicsMeshBaker.h"
#include "game/control/resources/ResourceManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/vehicle/PlayerFadeController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::GameObject;
using engine::Vector3;

class PoolsTest : public VehicleTest {
protected:
    PoolsTest()
        : burst("templates/Burst",
                engine::Json::parse(
                    R"({"name": "Burst", "components": [{"type": "DustandDebrisController"}]})")),
          note("templates/Note", engine::Json::parse(R"({"name": "Note"})")) {
        GameObject* holder = GameObject::Create("Resources");
        // Inactive until the pools are described, because switching the manager on is what fills
        // them: the first test finds three bursts without having spawned any.
        holder->SetActive(false);
        resources = holder->AddComponent<game::ResourceManager>();
        resources->pools = {{"DustandDebris", &burst, 3}, {"CashPayout", &note, 1}};
        holder->SetActive(true);
    }

    // The pools hold the addresses of these two templates, so they are members and not locals of
    // the constructor.
    engine::Template burst;
    engine::Template note;
    game::ResourceManager* resources = nullptr;
};

TEST_F(PoolsTest, PoolsSpawnByTagAndTakeBackWhatDeactivated) {
    ASSERT_EQ(resources->GetObjectReferenceList("DustandDebris").size(), 3u);
    for (GameObject* made : resources->GetObjectReferenceList("DustandDebris")) {
        EXPECT_FALSE(made->ActiveSelf());
        EXPECT_EQ(made->GetScene(), resources->GetGameObject().GetScene());
    }
    GameObject* first = resources->SpawnFromPool("DustandDebris", {1, 2, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 3));
    // The timer is at its full 2 s right after the spawn; it decides when the burst goes back.
    EXPECT_FLOAT_EQ(first->GetComponent<game::DustandDebrisController>()->aliveTimer, 2.0f);
    // All three out: a fourth spawn grows the pool.
    resources->SpawnFromPool("DustandDebris", {});
    resources->SpawnFromPool("DustandDebris", {});
    GameObject* fourth = resources->SpawnFromPool("DustandDebris", {});
    EXPECT_EQ(resources->GetObjectReferenceList("DustandDebris").size(), 4u);
    // With all three in use, the pool makes a new object and does not take the oldest away from
    // its user.
    EXPECT_NE(fourth, first);
    // About 2 s of game time later each burst is back, and the oldest is handed out again.
    RunFrames(125);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(resources->SpawnFromPool("DustandDebris", {}), first);

    // A pooled instance destroyed elsewhere is skipped; with a parent the object keeps its world place.
    GameObject* payout = resources->GetObjectReferenceList("CashPayout")[0];
    engine::Object::DestroyImmediate(payout);
    GameObject* parent = GameObject::Create("Pile");
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* fresh = resources->SpawnFromPool("CashPayout", {11, 0, 0}, &parent->GetTransform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetTransform().Parent(), &parent->GetTransform());
    // World x 11 under a parent at x 10 leaves a local x of 1.
    EXPECT_EQ(fresh->GetTransform().LocalPosition(), Vector3(1, 0, 0));

    // An unknown tag gives null and one log line, so callers have to check the result.
    EXPECT_EQ(resources->SpawnFromPool("Confetti", {}), nullptr);
    EXPECT_EQ(log.Count("Pool does not exist Confetti"), 1);
}

TEST_F(PoolsTest, SharedCachesFadeMaterialsOnceAndBakeOnlyRealMeshes) {
    auto* references = GameObject::Create("References")->AddComponent<game::GameObjectReferenceManager>();
    auto plain = std::make_shared<engine::Material>("Standard", "Plain");
    references->CreateFadedMaterial(plain);
    // Asking twice is allowed; the dictionary is keyed by the material, so there is still one
    // entry for it.
    references->CreateFadedMaterial(plain);
    // A reference to the shared dictionary, so the textured material added further down is visible
    // through it too.
    auto& faded = game::GameObjectReferenceManager::MaterialDictionary();
    // Checked before the lookups by [], which on a standard map would add an empty entry for a
    // missing key.
    ASSERT_TRUE(faded.contains(plain));
    EXPECT_EQ(faded[plain]->ShaderName(), "Fade");
    EXPECT_FLOAT_EQ(faded[plain]->GetFloat("_Alpha"), 0.0f);
    EXPECT_EQ(game::GameObjectReferenceManager::MaterialDictionaryFlipped()[faded[plain]], plain);
    auto textured = std::make_shared<engine::Material>("Standard", "Textured");
    // The base map makes the difference in alpha: 0 without one, 0.8 with one.
    textured->SetTexture("_BaseMap", std::make_shared<engine::Texture>());
    references->CreateFadedMaterial(textured);
    EXPECT_FLOAT_EQ(faded[textured]->GetFloat("_Alpha"), 0.8f);

    auto* baker = GameObject::Create("Baker")->AddComponent<game::PhysicsMeshBaker>();
    auto nine = std::make_shared<engine::Mesh>("Nine");
    // Nine vertices are more than the cube's eight corners, but all lie on one point and enclose
    // nothing, so no hull comes of them.
    nine->SetVertices(std::vector<Vector3>(9, Vector3(1, 0, 0)));
    // The result has one entry for each input in the same order, with null where no hull could be
    // made, so callers can match them by index.
    const auto hulls = baker->BakeMeshes({nine, engine::LoadMesh("builtin/Cube"), nullptr});
    ASSERT_EQ(hulls.size(), 3u);
    EXPECT_EQ(hulls[0], nullptr);
    ASSERT_NE(hulls[1], nullptr);
    EXPECT_EQ(hulls[1]->Points().size(), 8u);
    EXPECT_EQ(hulls[2], nullptr);
}

TEST_F(VehicleTest, APadHoldsThePlayerUntilItLeavesTheGrownBox) {
    GameObject* pad = Box("Pad", {0, 0.5f, 8}, {4, 1, 4}, 0);
    // As a trigger the box lets the vehicle drive in and does not stop it.
    pad->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* trigger = pad->AddComponent<game::WorldGroundPlayerTrigger>();
    std::vector<bool> changes;
    // Records each change in order, so switching on twice would show up as a second true.
    trigger->OnActivationStatusChanged.Add([&](bool on) { changes.push_back(on); });
    RunFrames(1);

    // Drive onto the pad and stop just beyond its near half: it switches on once.
    movement->ChangeHeading(Vector3::Forward(), 1.0f);
    RunUntil([&] { return trigger->IsActive; }, 200);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(trigger->PlayerInZone);
    // Stops short of the centre at z 8. The 30 frames after it show that a standing vehicle keeps
    // the pad on.
    RunUntil([&] { return player->GetTransform().Position().z > 7.5f; }, 200);
    movement->ChangeHeading(Vector3::Forward(), 0.0f);
    RunFrames(30);
    EXPECT_TRUE(trigger->IsActive);

    // A locked pad stays on with the player gone; unlocked it releases.
    trigger->IsLocked = true;
    player->GetTransform().SetPosition({0, 0, -20});
    RunFrames(30);
    EXPECT_TRUE(trigger->IsActive);
    trigger->IsLocked = false;
    // The player is long gone by now, so a single frame after unlocking is enough to release the
    // pad.
    RunFrames(1);
    EXPECT_FALSE(trigger->IsActive);
    EXPECT_FALSE(trigger->PlayerInZone);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // Colliders without the player's body never switch it on.
    GameObject* crate = Box("Crate", {0, 0.5f, -30}, {1, 1, 1}, 0);
    crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    // The crate is made far away and then moved onto the pad. With gravity off it stays where it
    // is put.
    crate->GetTransform().SetPosition({0, 0.5f, 8});
    RunFrames(10);
    EXPECT_FALSE(trigger->IsActive);
}

TEST_F(VehicleTest, StructuresSwitchToFullDetailAroundTheVehicle) {
    auto* fade = player->GetPlayerFadeController();
    RunFrames(1);
    EXPECT_FLOAT_EQ(fade->AdditionalPlayerMovement(), 2.0f);
    GameObject* building = GameObject::Create("Building");
    building->GetTransform().SetPosition({0, 0, 30});
    auto* structure = building->AddComponent<game::DestructableStructureController>();
    // Three nested boxes around z 30. Their near sides are at z 27, 22 and 18: the building, the
    // switch-on box and the soft zone.
    structure->BuildingBounds = engine::Bounds({0, 3, 30}, {6, 6, 6});
    structure->BuildingBoundsExpanded = engine::Bounds({0, 3, 30}, {16, 6, 16});
    structure->BuildingBoundsExpandedSoftZone = engine::Bounds({0, 3, 30}, {24, 6, 24});
    RunFrames(2);
    EXPECT_FALSE(structure->IsActive());

    // The look-ahead of 2 switches it on 2 units before the vehicle reaches the box (at z 22).
    player->GetTransform().SetPosition({0, 0, 20.5f});
    RunFrames(2);
    EXPECT_TRUE(structure->IsActive());
    // Between the boxes nothing changes; beyond the soft zone it goes back to low detail.
    player->GetTransform().SetPosition({0, 0, 17.0f});
    RunFrames(2);
    EXPECT_TRUE(structure->IsActive());
    // 10 + 2 = 12 lies short of 18, so the structure is let go.
    player->GetTransform().SetPosition({0, 0, 10.0f});
    RunFrames(2);
    EXPECT_FALSE(structure->IsActive());

    // An explosion high above, 3 units beside the switch-on box, wakes it for 1.5 s.
    fade->OnExplosionActivated(4.0f, {11, 40, 30});
    EXPECT_TRUE(structure->IsActive());
    RunFrames(60);
    EXPECT_TRUE(structure->IsActive());
    // 60 frames are 1 s and 100 are about 1.67 s, one on each side of the 1.5 s limit.
    RunFrames(40);
    EXPECT_FALSE(structure->IsActive());

    // Look-ahead distances: the largest owner's, an owner keeping its first one.
    GameObject* bomber = GameObject::Create("Bomber");
    fade->AddFadeChecker(bomber, 5.0f);
    // The second call for the same owner is ignored, so the result is 5 and not 9. Removing the
    // owner brings back the standing 2.
    fade->AddFadeChecker(bomber, 9.0f);
    EXPECT_FLOAT_EQ(fade->AdditionalPlayerMovement(), 5.0f);
    fade->RemoveFadeChecker(bomber);
    EXPECT_FLOAT_EQ(fade->AdditionalPlayerMovement(), 2.0f);
}

} // namespace
} // namespace vehicle_fixtures
