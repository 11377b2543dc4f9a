/*
 * Checks meshes, the two ways of combining them, renderer materials and visibility, and a material
 * fade. Small quads with known vertices serve as input, so expected counts and positions can be
 * worked out by hand. Plain combining bakes a matrix into the vertices, while skinned combining
 * ties each chunk's vertices to its object, so that moving the object later moves its part.
 * Rejected input is checked through the log that the base fixture captures, together with the data
 * that must survive it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/MaterialTweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// A unit quad of 4 vertices and 2 triangles; with split, each triangle is its own sub-mesh.
std::shared_ptr<Mesh> Quad(bool split = false) {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    if (split) {
        // Each pair is a start and a count in the index list: {3, 3} covers indices 3 to 5, which
        // are 0, 2, 3.
        mesh->SetSubMeshes({{0, 3}, {3, 3}});
    }
    // Needs the triangles set above; their winding makes the normals point to +z.
    mesh->RecalculateNormals();
    return mesh;
}

class RenderTest : public testing_support::EngineTest {
protected:
    // Materials go by sub-mesh, so a split quad takes two and a plain one takes one.
    engine::GameObject* Chunk(const char* name, const Vector3& position, std::shared_ptr<Mesh> mesh,
                              std::vector<std::shared_ptr<engine::Material>> materials) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return object;
    }
    // Both use the same shader, so grouping has to tell materials apart by object and not by
    // shader.
    std::shared_ptr<engine::Material> brick = std::make_shared<engine::Material>("Standard", "Brick");
    std::shared_ptr<engine::Material> glass = std::make_shared<engine::Material>("Standard", "Glass");
};

TEST_F(RenderTest, MeshesKeepTheirDataReadableUntilUploadedWithoutIt) {
    std::shared_ptr<Mesh> mesh = Quad(true);
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(mesh->Normals()[0], Vector3(0, 0, 1));
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(1, 1, 0));
    mesh->SetTriangles({0, 1, 9});
    // Start 3 plus count 6 ends at 9, past the 6 indices the mesh still has because the triangle
    // list above was refused.
    mesh->SetSubMeshes({{3, 6}});
    EXPECT_EQ(log.Count("Mesh 'Quad': triangle index 9 is outside its 4 vertices"), 1);
    EXPECT_EQ(log.Count("Mesh 'Quad': sub-mesh 3+6 is outside its 6 indices"), 1);
    // A count that would overflow when added to the start.
    mesh->SetSubMeshes({{1, 2147483647}});
    EXPECT_EQ(log.Count("Mesh 'Quad': sub-mesh 1+2147483647 is outside its 6 indices"), 1);
    // Refused calls leave the earlier two sub-meshes and six indices in place.
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->Triangles().size(), 6u);
    mesh->UploadMeshData(false);
    EXPECT_EQ(mesh->VertexCount(), 4);
    // Passing true drops the readable copy: Vertices() then gives an empty list and logs once,
    // whereas false left the data as it was.
    mesh->UploadMeshData(true);
    EXPECT_TRUE(mesh->Vertices().empty());
    EXPECT_EQ(log.Count("Mesh 'Quad' is not readable"), 1);
}

TEST_F(RenderTest, CombinedMeshesSumVerticesAndKeepOrMergeSubMeshes) {
    const std::vector<engine::CombineInstance> instances = {
        {Quad(true), engine::Matrix4x4::Identity()},
        {Quad(false), engine::Matrix4x4::Translate({5, 0, 0})},
    };
    // Sub-meshes are kept by default: two from the split quad plus one gives 3.
    const std::shared_ptr<Mesh> kept = engine::MeshCombiner::CombineMeshes(instances);
    EXPECT_EQ(kept->VertexCount(), 8);
    EXPECT_EQ(kept->SubMeshCount(), 3);
    // The second quad's indices move up by the 4 vertices before it, so 0, 1, 2 becomes 4, 5, 6.
    EXPECT_EQ(kept->GetTriangles(2), (std::vector<int>{4, 5, 6, 4, 6, 7}));
    // Vertex 5 is the second quad's vertex 1, (1, 0, 0), moved by 5 along x.
    EXPECT_EQ(kept->Vertices()[5], Vector3(6, 0, 0));
    const std::shared_ptr<Mesh> merged = engine::MeshCombiner::CombineMeshes(instances, true);
    EXPECT_EQ(merged->SubMeshCount(), 1);
    // Merging puts all four triangles, 12 indices, into one sub-mesh.
    EXPECT_EQ(merged->Triangles().size(), 12u);
}

TEST_F(RenderTest, SkinnedCombineGroupsByMaterialAndEachPartFollowsItsObject) {
    engine::GameObject* structure = engine::GameObject::Create("Structure");
    structure->GetTransform().SetPosition({0, 0, 10});
    auto* combiner = structure->AddComponent<engine::MeshCombiner>();
    std::vector<engine::GameObject*> chunks = {
        Chunk("a", {0, 0, 10}, Quad(true), {brick, glass}),
        Chunk("b", {2, 0, 10}, Quad(), {brick}),
        Chunk("c", {4, 0, 10}, Quad(), {glass}),
    };
    // Vertices follow chunk order: a has 0 to 3, b 4 to 7 and c 8 to 11. The triangles are
    // regrouped by material, so four source sub-meshes become two.
    engine::SkinnedMeshRenderer* renderer = combiner->CombineSkinned(chunks);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMesh()->VertexCount(), 12);
    EXPECT_EQ(renderer->SharedMesh()->SubMeshCount(), 2);
    EXPECT_EQ(renderer->SharedMesh()->GetTriangles(0).size(), 9u); // a's first triangle and b's two
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{brick, glass}));
    // The sources are switched off, or each chunk would be drawn twice.
    for (engine::GameObject* chunk : chunks) {
        EXPECT_FALSE(chunk->GetComponent<engine::MeshRenderer>()->Enabled());
    }

    // A falling chunk takes its part along; the bounds follow while off screen.
    renderer->SetUpdateWhenOffscreen(true);
    chunks[2]->GetTransform().SetPosition({4, -20, 10});
    // Vertex 8 is c's corner at its local origin, so it lands on c's new position; vertex 0
    // belongs to a and must not move.
    EXPECT_EQ(renderer->SkinnedVertex(8), Vector3(4, -20, 10));
    EXPECT_EQ(renderer->SkinnedVertex(0), Vector3(0, 0, 10));
    EXPECT_NEAR(renderer->WorldBounds().Min().y, -20.0f, 1e-4f);

    // A second structure of the same model reuses the mesh; one that does not fit builds its own.
    engine::GameObject* twin = engine::GameObject::Create("Twin");
    auto* twinCombiner = twin->AddComponent<engine::MeshCombiner>();
    // The twin has the same quads and materials in the same order, so it must share the very same
    // mesh object.
    twinCombiner->SetMeshToReuse(renderer->SharedMesh());
    EXPECT_EQ(twinCombiner
                  ->CombineSkinned({Chunk("d", {}, Quad(true), {brick, glass}),
                                    Chunk("e", {}, Quad(), {brick}), Chunk("f", {}, Quad(), {glass})})
                  ->SharedMesh(),
              renderer->SharedMesh());
    engine::GameObject* odd = engine::GameObject::Create("Odd");
    auto* oddCombiner = odd->AddComponent<engine::MeshCombiner>();
    oddCombiner->SetMeshToReuse(renderer->SharedMesh());
    // One quad has 4 vertices against the 12 of the offered mesh, so a new mesh is built and the
    // mismatch is logged instead of failing.
    EXPECT_NE(oddCombiner->CombineSkinned({Chunk("g", {}, Quad(), {brick})})->SharedMesh(),
              renderer->SharedMesh());
    EXPECT_EQ(log.Count("Mesh combiner on 'Odd' cannot reuse mesh 'Structure': it does not fit"), 1);
}

TEST_F(RenderTest, RenderersCopyMaterialsOnDemandAndKnowWhetherACameraSeesThem) {
    engine::GameObject* chunk = Chunk("chunk", {0, 0, 10}, Quad(), {brick});
    auto* renderer = chunk->GetComponent<engine::MeshRenderer>();
    // The first GetMaterial replaces the shared material by a copy of its own; later calls return
    // that copy, so changes stay off brick.
    const std::shared_ptr<engine::Material> own = renderer->GetMaterial();
    EXPECT_NE(own, brick);
    EXPECT_EQ(own->Name(), "Brick (Instance)");
    own->SetFloat("_Glossiness", 0.5f);
    EXPECT_FALSE(brick->HasProperty("_Glossiness"));
    EXPECT_EQ(renderer->GetMaterial(), own);

    EXPECT_FALSE(renderer->IsVisible()); // no camera
    engine::GameObject* eye = engine::GameObject::Create("eye");
    eye->AddComponent<engine::Camera>();
    EXPECT_TRUE(renderer->IsVisible());
    eye->GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(renderer->IsVisible());
    // Facing the chunk again makes sure that the next false comes from the disabled renderer and
    // not from the view.
    eye->GetTransform().SetEulerAngles({0, 0, 0});
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(RenderTest, MaterialFadeTweensTheMainColoursAlpha) {
    brick->SetMainColor({1, 0, 0, 1});
    engine::DOFade(brick, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    // Two frames of 0.25 s are half of the one-second fade, so with linear easing alpha is 1 - 0.5
    // = 0.5.
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(brick->MainColor().a, 0.5f);
    EXPECT_FLOAT_EQ(brick->MainColor().r, 1.0f);
}

} // namespace
