/*
 * Checks that a ruin standing between the camera and the vehicle swaps its materials for
 * see-through ones and gets its own back once the view is free. The test moves the vehicle and
 * runs a frame after each move, since the swap happens during the frame. Locking the fader ends
 * the swapping even while the vehicle is still hidden.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/BuildingFader.h"
#include "tests/game/construction/CityVehicle.h"
#include "tests/support/EngineTest.h"

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

class BuildingFaderTest : public testing_support::EngineTest {
protected:
    BuildingFaderTest() { game::RegisterGameTypes(); }
};

TEST_F(BuildingFaderTest, ARuinBetweenTheVehicleAndTheCameraTurnsSeeThrough) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 10, -20});
    cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* player = construction_test::CityVehicle::Create().object;
    engine::GameObject* ruin = engine::GameObject::Create("Ruin");
    // Halfway between the camera at (0, 10, -20) and the origin, so the line of sight goes through
    // the middle of the ruin.
    ruin->GetTransform().SetPosition({0, 5, -10});
    ruin->GetTransform().SetLocalScale({4, 4, 4});
    ruin->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::CreatePrimitiveMesh("Cube"));
    auto* renderer = ruin->AddComponent<engine::MeshRenderer>();
    const Materials own{std::make_shared<engine::Material>("Standard", "Brick")};
    const Materials seeThrough{std::make_shared<engine::Material>("Standard", "Glass")};
    // The brick set goes on before the fader is added; the fader is given just the see-through set
    // and has to put the bricks back itself.
    renderer->SetSharedMaterials(own);
    auto* fader = ruin->AddComponent<game::BuildingFader>();
    fader->collider = ruin->AddComponent<engine::BoxCollider>();
    fader->fadeDetails.push_back({engine::Ref<engine::Renderer>(renderer), seeThrough, {}});
    RunFrames(1);
    EXPECT_EQ(renderer->SharedMaterials(), seeThrough) << "hidden behind the ruin";

    // From here the line of sight passes the ruin's height at x = 4, while the cube ends at x = 2.
    player->GetTransform().SetPosition({8, 0, 0});
    RunFrames(1);
    EXPECT_EQ(renderer->SharedMaterials(), own) << "in view";
    // Hidden again first, so that the lock below has a fade to undo.
    player->GetTransform().SetPosition({0, 0, 0});
    RunFrames(1);
    EXPECT_EQ(renderer->SharedMaterials(), seeThrough);
    fader->DeactivateAndLockThis();
    RunFrames(1);
    EXPECT_EQ(renderer->SharedMaterials(), own) << "a building started on the tile stops the fade";
}

} // namespace
