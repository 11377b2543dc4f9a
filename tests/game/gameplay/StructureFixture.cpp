/*
 * Sets up a clean world for structure tests and supplies structures in two ways: instantiated from
 * a generated template, or assembled object by object in code. The constructor clears what earlier
 * tests left in the process before it adds the ground and the mesh cache. Build keeps its root
 * inactive until cubes, chunks and lists are linked to each other, so the components wake up to a
 * complete structure.
 */
#include "tests/game/gameplay/StructureFixture.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterGameTypes.h"
#include "game/control/GameManager.h"
#include "game/gameplay/MeshLoadContainer.h"

namespace game_fixtures {
namespace {

constexpr int kGroundLayer = 3;
constexpr float kGroundSize = 200.0f;

} // namespace

StructureTest::StructureTest() {
    game::RegisterGameTypes();
    // Loaded assets and the static state of the manager and the cubes survive a test, so they are
    // dropped before the new world is made.
    engine::Assets::UnloadAll();
    engine::PhysicsSettings::Apply();
    game::GameManager::ResetProcessState();
    game::StructureColliderCube::ResetProcessState();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    // The box is 1 high and centred at -0.5, which puts its top at 0; it reaches 100 from the
    // origin along x and z.
    ground->AddComponent<engine::BoxCollider>()->SetSize({kGroundSize, 1, kGroundSize});
    engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
}

game::DestructableStructureController* StructureTest::Place(const std::string& name,
                                                            engine::Vector3 position) {
    auto* original = engine::Assets::Load<engine::Template>("templates/Structure_" + name);
    // An unknown name gives null, which the caller has to check before using the structure.
    if (original == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*original, position, engine::Quaternion::Identity());
    return object->GetComponent<game::DestructableStructureController>();
}

// Cube i stands at x = 3i and its chunks share that x. For {{0.5, 1.5}, {0.5}}, Cube0 holds Chunk0
// and Chunk1 at x 0, and Cube1 holds Chunk2 at x 3.
game::DestructableStructureController*
StructureTest::Build(const std::vector<std::vector<float>>& chunkHeights, engine::Vector3 position,
                     bool isBuilding,
                     const std::function<void(game::DestructableStructureController&)>& configure) {
    engine::GameObject* root = engine::GameObject::Create("Structure");
    // While the root is inactive the added components do not wake up; otherwise the controller
    // would start with no parents and empty lists.
    root->SetActive(false);
    root->GetTransform().SetPosition(position);
    auto* structure = root->AddComponent<game::DestructableStructureController>();
    structure->IsBuilding = isBuilding;
    engine::GameObject* chunks = engine::GameObject::Create("Building Chunk Parent");
    engine::GameObject* cubes = engine::GameObject::Create("Collider Parent");
    chunks->GetTransform().SetParent(&root->GetTransform(), false);
    cubes->GetTransform().SetParent(&root->GetTransform(), false);
    structure->buildingChunkParent = &chunks->GetTransform();
    structure->buildingColliderParent = &cubes->GetTransform();
    int count = 0;
    for (std::size_t i = 0; i < chunkHeights.size(); ++i) {
        const float x = 3.0f * static_cast<float>(i);
        engine::GameObject* cubeObject = engine::GameObject::Create("Cube" + std::to_string(i));
        // Parented before it gets components: a new object is active by itself and is held back
        // only by the inactive root above it.
        cubeObject->GetTransform().SetParent(&cubes->GetTransform(), false);
        cubeObject->GetTransform().SetLocalPosition({x, 1, 0});
        cubeObject->AddComponent<engine::BoxCollider>();
        auto* cube = cubeObject->AddComponent<game::StructureColliderCube>();
        cube->ParentStructre = structure;
        for (const float height : chunkHeights[i]) {
            engine::GameObject* chunk = engine::GameObject::Create("Chunk" + std::to_string(count++));
            chunk->GetTransform().SetParent(&chunks->GetTransform(), false);
            chunk->GetTransform().SetLocalPosition({x, height, 0});
            // Kinematic, so gravity leaves the chunk in place until it is released.
            chunk->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            chunk->AddComponent<engine::BoxCollider>();
            auto* piece = chunk->AddComponent<game::FallingBuildingPiece>();
            piece->Collider = chunk->GetComponent<engine::BoxCollider>();
            // Each piece is entered in its cube's list and in the structure's, and the two must
            // agree.
            cube->allBuildingPieces.emplace_back(piece);
            structure->fallingPieces.emplace_back(piece);
        }
        structure->allColliderCubes.emplace_back(cube);
    }
    structure->numFallingPieces = count;
    // Runs last before activation, so it can override anything set above, numFallingPieces
    // included.
    if (configure) {
        configure(*structure);
    }
    root->SetActive(true);
    return structure;
}

game::StructureColliderCube* StructureTest::Cube(game::DestructableStructureController& structure,
                                                 const std::string& name) {
    // Entries whose cube is destroyed are skipped, so null means that the named cube is gone or
    // never existed.
    for (const engine::Ref<game::StructureColliderCube>& cube : structure.allColliderCubes) {
        if (cube && cube->GetGameObject().Name() == name) {
            return cube.Get();
        }
    }
    return nullptr;
}

} // namespace game_fixtures
