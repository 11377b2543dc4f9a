/*
 * Checks how a DrawList turns live renderers, particles, trails and debug lines into sorted items
 * and coloured triangles for one camera. The fixture's Build passes the services' current
 * components to the list, and each test then inspects what came out: order, culling, bone matrices
 * or effect vertices. The list is a fixture member, so its buffers and its bend setting last from
 * one Build to the next. Debug lines are not part of Build and have to be added after it. The
 * remaining tests cover the look a material gets from its shader, and the mesh version and upload
 * hooks.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleService.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DebugLines.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderService.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldBendBounds.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::DrawItem;
using engine::GameObject;
using engine::Material;
using engine::MaterialLook;
using engine::Vector3;

// A camera at the origin looking down +z, and cubes placed in front of it.
class DrawListTest : public testing_support::EngineTest {
protected:
    DrawListTest() {
        GameObject* eye = GameObject::Create("Camera");
        camera = eye->AddComponent<engine::Camera>();
    }

    // All cubes share one mesh, so draw items differ by position and material alone.
    GameObject* Cube(const char* name, const Vector3& at, std::shared_ptr<Material> material) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(cube);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return object;
    }
    static std::shared_ptr<Material> Made(const std::string& shader, const std::string& name) {
        return std::make_shared<Material>(shader, name);
    }

    // Returns the fixture's own list, so a later Build overwrites what an earlier reference shows.
    const engine::DrawList& Build() {
        engine::ParticleService* particles = engine->FindService<engine::ParticleService>();
        // Stands in when there is no particle service; it is static so that the reference handed
        // to the list stays valid.
        static const std::vector<engine::Component*> none;
        list.Build(*camera, engine->GetService<engine::RenderService>().Renderers(),
                   particles != nullptr ? particles->Systems().Components() : none);
        return list;
    }
    // Reports material names in draw order, so cubes that share a material show up under the same
    // name.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> names;
        for (const DrawItem& item : items) {
            names.push_back(item.material->Name());
        }
        return names;
    }

    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> cube = engine::CreatePrimitiveMesh("Cube");
    engine::DrawList list;
};

TEST_F(DrawListTest, TheServiceKnowsTheLiveRenderersOnly) {
    GameObject* a = Cube("A", {0, 0, 5}, Made("Standard", "a"));
    GameObject* b = Cube("B", {0, 0, 6}, Made("Standard", "b"));
    // Held by reference, so the later checks see renderers come and go without asking the service
    // again.
    const auto& live = engine->GetService<engine::RenderService>().Renderers();
    EXPECT_EQ(live.size(), 2u);
    a->SetActive(false);
    b->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(live.empty());
    // Only a comes back; b's object is active, but its renderer is still disabled.
    a->SetActive(true);
    EXPECT_EQ(live.size(), 1u);
    engine::Object::DestroyImmediate(a);
    EXPECT_TRUE(live.empty());
}

TEST_F(DrawListTest, MaterialsPickTheirLookFromTheShaderName) {
    struct Case {
        const char* shader;
        MaterialLook look;
    };
    const Case cases[] = {
        {"Standard", MaterialLook::Lit},
        {"Custom/FadeShader", MaterialLook::Faded},
        {"Transparent/Diffuse", MaterialLook::Faded},
        {"Custom/Gold", MaterialLook::Gold},
        {"Custom/Off", MaterialLook::Off},
        {"Grey", MaterialLook::Off},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::LookOf(Material(c.shader)), c.look) << c.shader;
    }
    Material faded("Fade");
    faded.SetColor("_BaseColor", engine::Color(1, 0, 0, 1));
    // The alpha comes from its own property: 0.8 shows up although _BaseColor has alpha 1, and red
    // is untouched.
    faded.SetFloat("_Alpha", 0.8f);
    EXPECT_FLOAT_EQ(engine::BaseColorOf(faded).a, 0.8f);
    EXPECT_FLOAT_EQ(engine::BaseColorOf(faded).r, 1.0f);
}

TEST_F(DrawListTest, OpaqueGroupByMaterialNearestFirstSeeThroughFarthestFirstUnseenCulled) {
    std::shared_ptr<Material> brick = Made("Standard", "brick");
    std::shared_ptr<Material> glass = Made("Transparent", "glass");
    std::shared_ptr<Material> halfAlpha = Made("Standard", "tinted");
    // The shader is an opaque one; the alpha of 0.5 alone must move this cube to the transparent
    // list.
    halfAlpha->SetMainColor(engine::Color(1, 1, 1, 0.5f));
    Cube("far brick", {0, 0, 20}, brick);
    Cube("near brick", {0, 0, 4}, brick);
    Cube("near glass", {0, 0, 5}, glass);
    Cube("far glass", {1, 0, 30}, glass);
    Cube("tinted", {-1, 0, 10}, halfAlpha);
    Cube("behind", {0, 0, -10}, brick);

    Build();
    ASSERT_EQ(list.Opaque().size(), 2u);
    // Distances are squared: 4 x 4 = 16 for the near brick and 20 x 20 = 400 for the far one.
    EXPECT_EQ(list.Opaque()[0].distance, 16.0f);
    EXPECT_EQ(list.Opaque()[1].distance, 400.0f);
    // Squared distances here are 901, 101 and 25. Farthest first matters for blending, so the two
    // glass cubes are split by the tinted one instead of being grouped by material.
    EXPECT_EQ(Names(list.Transparent()), (std::vector<std::string>{"glass", "tinted", "glass"}));
    // The cube at z = -10 is behind the camera.
    EXPECT_EQ(list.Culled(), 1);
    EXPECT_EQ(list.Opaque()[0].model.MultiplyPoint3x4(Vector3::Zero()), Vector3(0, 0, 4));
    // The view looks down -z: a point in front of the camera lands at negative z.
    EXPECT_LT(list.View().MultiplyPoint3x4(Vector3(0, 0, 4)).z, 0.0f);

    // Building again reuses the lists.
    const DrawItem* before = list.Opaque().data();
    Build();
    EXPECT_EQ(list.Opaque().data(), before);
}

TEST_F(DrawListTest, TheCurvedWorldCullsByTheBentBounds) {
    std::shared_ptr<Material> brick = Made("Standard", "brick");
    // High above the view: the bend brings it down by 0.04 x 30 x 30 = 36.
    GameObject* high = Cube("high", {0, 40, 30}, brick);
    // Has no WorldBendBounds, so it is culled by its straight bounds even in the curved world.
    Cube("plain high", {0, 40, 31}, brick);
    auto& render = engine->GetService<engine::RenderService>();
    render.SetWorldBend(0.04f);
    auto* bounds = high->AddComponent<engine::WorldBendBounds>();
    bounds->reach = 40.0f;
    bounds->Recalculate();
    // The cube spans y 39.5 to 40.5. At the reach of 40 the bend lowers it by 0.04 x 40 x 40 = 64,
    // so the bottom drops to -24.5 while the top stays, covering every bend up to that reach.
    EXPECT_FLOAT_EQ(bounds->BentBounds().Min().y, 39.5f - 64.0f);
    EXPECT_FLOAT_EQ(bounds->BentBounds().Max().y, 40.5f);

    list.SetBend(0.0f);
    Build();
    EXPECT_EQ(list.Culled(), 2) << "a flat world ignores the bent bounds";
    // The service's bend does not reach the list by itself; it is handed over here.
    list.SetBend(render.WorldBend());
    Build();
    EXPECT_EQ(list.Culled(), 1);
    ASSERT_EQ(list.Opaque().size(), 1u);

    high->GetTransform().SetPosition({0, 200, 30});
    Build();
    EXPECT_EQ(list.Culled(), 1) << "the bounds hold until recalculated";
    // Now the bottom is at 199.5 - 64 = 135.5, still above the view, so both cubes are culled.
    bounds->Recalculate();
    Build();
    EXPECT_EQ(list.Culled(), 2);
}

TEST_F(DrawListTest, CombinedStructuresDrawThroughOneBoneMatrixPerPart) {
    std::shared_ptr<Material> brick = Made("Standard", "brick");
    GameObject* root = GameObject::Create("Structure");
    root->GetTransform().SetPosition({0, 0, 8});
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = Cube("part", {static_cast<float>(i), 0, 8}, brick);
        part->GetTransform().SetParent(&root->GetTransform());
        parts.push_back(part);
    }
    engine::SkinnedMeshRenderer* skinned = root->AddComponent<engine::MeshCombiner>()->CombineSkinned(parts);
    ASSERT_NE(skinned, nullptr);
    // Moved after combining, so the matrices must come from the parts' current transforms.
    parts[1]->GetTransform().SetPosition({1, 3, 8});

    Build();
    ASSERT_EQ(list.Opaque().size(), 1u);
    const DrawItem& item = list.Opaque()[0];
    // The bone matrices of one Build sit in one list, and firstBone is where an item's own begin.
    // It is 0 here, which is why the loop below can index by bone directly.
    EXPECT_EQ(item.firstBone, 0);
    ASSERT_EQ(list.BoneMatrices().size(), 3u);
    // Each vertex lands where the renderer says its bone puts it.
    const engine::Mesh& mesh = *skinned->SharedMesh();
    // Three cubes of 24 vertices make 72; steps of 7 take 11 samples from 0 to 70 and touch each
    // part.
    for (int v = 0; v < mesh.VertexCount(); v += 7) {
        const int bone = mesh.BoneIndices()[v];
        const Vector3 drawn = list.BoneMatrices()[bone].MultiplyPoint3x4(mesh.Vertices()[v]);
        EXPECT_LT((drawn - skinned->SkinnedVertex(v)).Magnitude(), 1e-4f) << v;
    }
    // A destroyed part's vertices stay with the renderer instead of vanishing.
    engine::Object::DestroyImmediate(parts[2]);
    Build();
    // The lost bone falls back to the renderer's own transform, which puts the origin at the
    // root's (0, 0, 8).
    EXPECT_EQ(list.BoneMatrices()[2].MultiplyPoint3x4(Vector3::Zero()), Vector3(0, 0, 8));
}

TEST_F(DrawListTest, ParticlesAndTrailsBecomeBlendedTriangles) {
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->GetTransform().SetPosition({0, 0, 10});
    auto* system = sparks->AddComponent<engine::ParticleSystem>();
    // Without steady emission, the three particles from Emit are the only ones to count.
    system->SetRateOverTime(0.0f);
    system->SetStartSpeed(2.0f);
    system->SetStartLifetime(1.0f);
    system->Emit(3);
    RunFrames(1, 0.25f);
    ASSERT_EQ(system->ParticleCount(), 3);
    for (const engine::Particle& particle : system->Particles()) {
        // Flown out a quarter second at 2 units/s, within the cone around up.
        EXPECT_NEAR((particle.position - Vector3(0, 0, 10)).Magnitude(), 0.5f, 1e-4f);
        // Of a speed of 2, more than 1.5 must point up, which keeps the direction within about 41
        // degrees of vertical.
        EXPECT_GT(particle.velocity.y, 1.5f);
    }

    GameObject* comet = GameObject::Create("Comet");
    comet->GetTransform().SetPosition({0, 0, 12});
    auto* trail = comet->AddComponent<engine::TrailRenderer>();
    trail->SetSharedMaterial(Made("Standard", "trail"));
    // A frame has to run at each position for the trail to record it: three frames give three
    // points and two segments. The sparks age through these frames too, so changing their number
    // would shift the particle alpha checked below.
    RunFrames(1);
    comet->GetTransform().SetPosition({1, 0, 12});
    RunFrames(1);
    comet->GetTransform().SetPosition({2, 0, 12});
    RunFrames(1);
    ASSERT_EQ(trail->PositionCount(), 3);

    Build();
    // Six vertices per trail segment (renderers come first), then per particle square.
    const std::vector<engine::ColoredVertex>& effects = list.Effects();
    // Two segments give 12 vertices and three particles 18, so 30 in all; index 11 is the trail's
    // last vertex.
    ASSERT_EQ(effects.size(), 6u * 2 + 6u * 3);
    EXPECT_GT(effects[6 * 2 - 1].color.a, effects[0].color.a) << "a trail fades towards its oldest point";
    EXPECT_NEAR(effects.back().color.a, 0.7f, 1e-4f) << "a particle fades as it ages";
    // The ribbon spans its width across the line of sight.
    EXPECT_NEAR((effects[1].position - effects[0].position).Magnitude(), trail->StartWidth(), 0.01f);
}

TEST_F(DrawListTest, DebugLinesAreThinStripsOfTheirColourForTheirTime) {
    auto& lines = engine->GetService<engine::DebugLines>();
    const float start = engine::Time::UnscaledTime();
    const engine::Color orange(1.0f, 0.5f, 0.0f, 1.0f);
    lines.DrawLine({-2, 0, 10}, {2, 0, 10}, orange, 1.0f);
    // Seen end on, this line has no length on screen, yet it must still yield its six vertices.
    lines.DrawLine({0, 0, 5}, {0, 0, 15}, engine::Color::Green(), 3.0f); // along the line of sight
    struct Case {
        float seconds;
        std::size_t lines;
    };
    // Time is real, not game time: a paused game still shows them.
    engine::Time::SetTimeScale(0.0f);
    // The orange line lasts 1 s and the green one 3 s. At 0.5 s both show, at 1 s the orange one
    // is already gone, and at 3 s neither is left.
    for (const Case& c : {Case{0.5f, 2}, Case{1.0f, 1}, Case{3.0f, 0}}) {
        SCOPED_TRACE(c.seconds);
        // The small tolerance avoids an additional frame when the summed frame times fall just
        // short of the target.
        while (engine::Time::UnscaledTime() < start + c.seconds - 1e-3f) {
            RunFrames(1, 0.25f);
        }
        // Build starts the effects afresh and AddLines appends to them; without the Build,
        // vertices of the previous case would be counted again.
        Build();
        list.AddLines(lines.Current());
        ASSERT_EQ(list.Effects().size(), 6u * c.lines);
    }
    // Time is static, so the scale is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);

    lines.DrawLine({-2, 0, 10}, {2, 0, 10}, orange, 1.0f);
    Build();
    list.AddLines(lines.Current());
    const std::vector<engine::ColoredVertex>& strip = list.Effects();
    // Both earlier lines have run out, so these six vertices belong to the new one.
    ASSERT_EQ(strip.size(), 6u);
    float lowest = strip[0].position.y;
    float highest = strip[0].position.y;
    for (const engine::ColoredVertex& vertex : strip) {
        EXPECT_EQ(vertex.color, orange);
        EXPECT_NEAR(std::abs(vertex.position.x), 2.0f, 1e-4f) << "from end to end";
        lowest = std::min(lowest, vertex.position.y);
        highest = std::max(highest, vertex.position.y);
    }
    EXPECT_GT(highest - lowest, 0.0f) << "across the view, so the camera sees its width";
    EXPECT_LT(highest - lowest, 0.2f) << "and thin";
}

TEST_F(DrawListTest, MeshesCountTheirChangesAndReachTheUploaderWhileReadable) {
    struct Recorder : engine::MeshUploader {
        void Upload(const engine::Mesh& mesh, bool markNoLongerReadable) override {
            // Records -1 if the data were already gone, so the 24 expected below proves that
            // Upload runs before the mesh drops its copy.
            vertices = mesh.IsReadable() ? mesh.VertexCount() : -1;
            dropping = markNoLongerReadable;
        }
        int vertices = 0;
        bool dropping = false;
    } recorder;
    engine->GetService<engine::RenderService>().SetMeshUploader(&recorder);

    std::shared_ptr<engine::Mesh> mesh = engine::CreatePrimitiveMesh("Cube");
    const std::uint64_t version = mesh->Version();
    mesh->SetUV({});
    mesh->RecalculateNormals();
    // Each call counts as one change, even the one that sets an empty UV list.
    EXPECT_EQ(mesh->Version(), version + 2);
    // Ids belong to the mesh object, not its shape: two equal cubes differ.
    EXPECT_NE(mesh->Id(), engine::CreatePrimitiveMesh("Cube")->Id());

    mesh->UploadMeshData(true);
    // A cube has 4 vertices on each of its 6 faces, 24 in all.
    EXPECT_EQ(recorder.vertices, 24);
    EXPECT_TRUE(recorder.dropping);
    EXPECT_FALSE(mesh->IsReadable());
    // The service holds a plain pointer to a local, so it must be cleared before the recorder goes
    // out of scope.
    engine->GetService<engine::RenderService>().SetMeshUploader(nullptr);
}

} // namespace
