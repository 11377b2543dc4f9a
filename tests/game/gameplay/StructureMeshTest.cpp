/*
 * Checks how structures get their meshes: packed meshes are unpacked once for each model, given to
 * the chunks and combined into one mesh that structures of the model share. The first test follows
 * this through placed houses and then through switching between low and full detail. The other two
 * cover bad input, a mesh index out of range and data that cannot be unpacked, where the result is
 * a logged message and no new mesh.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/gameplay/CompressableMeshItem.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "tests/game/gameplay/StructureFixture.h"

namespace {

using game::DestructableStructureController;

class StructureMeshTest : public game_fixtures::StructureTest {};

TEST_F(StructureMeshTest, StructuresOfOneModelUnpackOnceAndShareOneCombinedMesh) {
    DestructableStructureController* first = Place("House", {0, 0, 0});
    DestructableStructureController* second = Place("House", {20, 0, 0});
    DestructableStructureController* solo = Place("House", {40, 0, 0});
    // Set before the first frame, in which the combined meshes are made.
    solo->forceSoloMeshGeneration = true;
    RunFrames(1);
    game::MeshLoadContainer& cache = *game::MeshLoadContainer::Instance();
    EXPECT_EQ(cache.AllCurrentMeshLoads.size(), 1u);
    // All three houses use the one unpacked load, but only the shared combined mesh is cached; the
    // solo house's own mesh adds no second entry.
    ASSERT_EQ(cache.AllCurrentMeshLoadsForStructures.size(), 1u);
    ASSERT_NE(first->CombinedRenderer(), nullptr);
    ASSERT_NE(solo->CombinedRenderer(), nullptr);
    EXPECT_EQ(first->CombinedRenderer()->SharedMesh(), second->CombinedRenderer()->SharedMesh());
    EXPECT_NE(first->CombinedRenderer()->SharedMesh(), solo->CombinedRenderer()->SharedMesh());
    EXPECT_EQ(first->CombinedRenderer()->SharedMesh()->Name(), "House");

    // Each chunk got its packed mesh and a convex collider baked from it.
    const game::FallingBuildingPiece& chunk = *first->fallingPieces.front();
    EXPECT_EQ(chunk.GetComponent<engine::MeshFilter>()->SharedMesh()->VertexCount(), 24);
    EXPECT_NE(chunk.GetComponent<engine::MeshCollider>()->SharedMesh(), nullptr);
    // Off, the structure shows its low-detail block; on, its chunks through the combined renderer.
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(first->lodParentObject->ActiveSelf());
    EXPECT_FALSE(first->CombinedRenderer()->Enabled());
    first->SetEnabledStatus(true, false, 0);
    EXPECT_FALSE(first->lodParentObject->ActiveSelf());
    EXPECT_TRUE(first->CombinedRenderer()->Enabled());
    RunFrames(3);
    EXPECT_GT(first->BuildingBounds.Size().y, 3.9f);
    // Size is the full width, so 6 more means 3 on each side of a box that keeps its centre.
    EXPECT_FLOAT_EQ(first->BuildingBoundsExpanded.Size().x, first->BuildingBounds.Size().x + 6.0f);
}

TEST_F(StructureMeshTest, AChunkWhoseIndexIsOutsideTheListKeepsItsAuthoredMesh) {
    auto* container = engine::Assets::Load<game::ScriptableMeshFragmentContainer>("data/Fragments_House");
    ASSERT_NE(container, nullptr);
    engine::GameObject* chunk = engine::GameObject::Create("Chunk");
    // Kept inactive until the container and the index are set, because the item reads them once it
    // is awake.
    chunk->SetActive(false);
    const std::shared_ptr<engine::Mesh> authored = engine::LoadMesh("builtin/Cube");
    chunk->AddComponent<engine::MeshFilter>()->SetSharedMesh(authored);
    auto* item = chunk->AddComponent<game::CompressableMeshItem>();
    item->MeshFragment = container;
    // With 36 meshes the valid indices are 0 to 35.
    item->MeshIndex = 999;
    chunk->SetActive(true);
    RunFrames(1);
    // Compares pointers, so even an equal copy of the authored mesh would fail.
    EXPECT_EQ(chunk->GetComponent<engine::MeshFilter>()->SharedMesh(), authored);
    EXPECT_EQ(log.CountContaining("mesh index 999 is outside its 36 meshes"), 1);
}

TEST_F(StructureMeshTest, ADamagedContainerIsLoggedAndGivesNoMeshes) {
    game::ScriptableMeshFragmentContainer container;
    // A gzip header alone takes ten bytes, so these five cannot be unpacked.
    container.AllBytes = {0x1f, 0x8b, 0x08, 0x00, 0x01};
    std::shared_ptr<const engine::ConvexHull> hull;
    EXPECT_EQ(container.GetMesh(0, true, hull), nullptr);
    EXPECT_EQ(hull, nullptr);
    EXPECT_EQ(log.CountContaining("packed meshes: gzip"), 1);
    // Every chunk of a broken container asks for its mesh: the damage is said once, not once a chunk.
    EXPECT_EQ(container.GetMesh(1, true, hull), nullptr);
    // Counts every line of the log, so the second request must add no message of any kind.
    EXPECT_EQ(log.Lines().size(), 1u) << log.Lines().back().text;
}

} // namespace
