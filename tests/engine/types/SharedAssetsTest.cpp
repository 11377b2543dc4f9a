/*
 * Checks how asset files are loaded, shared and refused. Loading a path twice is expected to give
 * the same instance, whether code asks for it directly or another asset or component names it,
 * until everything is unloaded. Other tests compare loaded values with the contents of small
 * sample files and examine the geometry of the built-in meshes. The last two feed in broken
 * assets, first through the loaders and then through a scene, and expect one exact log line for
 * each failure while the rest keeps working.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextureAsset.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSpriteAsset.h"
#include "tests/engine/types/TypesFixture.h"

namespace types_fixtures {
namespace {

using engine::Vector3;

TEST_F(TypesTest, OnePathIsOneInstanceUntilUnloaded) {
    const auto red = engine::LoadMaterial("materials/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(engine::LoadMaterial("materials/Red"), red);
    // The texture named inside the material comes from the same cache as one loaded directly.
    EXPECT_EQ(engine::LoadTexture("textures/Checker"), red->MainTexture());
    EXPECT_EQ(engine::LoadMesh("builtin/Cube"), engine::LoadMesh("builtin/Cube"));
    EXPECT_EQ(engine::LoadAudioClip("audio/Beep"), engine::LoadAudioClip("audio/Beep"));
    EXPECT_EQ(engine::LoadAnimatorController("animators/Driver"),
              engine::LoadAnimatorController("animators/Driver"));
    EXPECT_EQ(engine::LoadTextSpriteAsset("sprites/Icons")->sprites[0], engine::LoadSprite("sprites/Coin"));

    // Two renderers naming one material share it until one asks for its own copy.
    auto* first = engine::GameObject::Create("First")->AddComponent<engine::MeshRenderer>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<engine::MeshRenderer>();
    first->SetSharedMaterial(engine::LoadMaterial("materials/Red"));
    second->SetSharedMaterial(engine::LoadMaterial("materials/Red"));
    EXPECT_EQ(first->SharedMaterial(), second->SharedMaterial());
    // GetMaterial gives the first renderer its own copy, so the new colour does not reach the
    // shared material, which stays red.
    first->GetMaterial()->SetMainColor(engine::Color::White());
    EXPECT_EQ(red->MainColor(), engine::Color(1, 0, 0, 1));

    // The handle red is still held here, so the old material and the newly loaded one exist side
    // by side and their addresses must differ.
    engine::Assets::UnloadAll();
    EXPECT_NE(engine::LoadMaterial("materials/Red"), red);
}

TEST_F(TypesTest, MaterialsTexturesAndSpritesReadTheirFiles) {
    const auto red = engine::LoadMaterial("materials/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Name(), "Red");
    EXPECT_EQ(red->ShaderName(), "Standard");
    EXPECT_EQ(red->MainColor(), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(red->GetFloat("_Glossiness"), 0.25f);
    // A faded copy keeps the values and draws with another shader; the shared one is untouched.
    const engine::Material faded(*red, "Transparent");
    EXPECT_EQ(faded.ShaderName(), "Transparent");
    EXPECT_EQ(faded.MainColor(), red->MainColor());
    EXPECT_EQ(red->ShaderName(), "Standard");

    const auto texture = engine::LoadTexture("textures/Checker");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "Checker");
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    // Four bytes for each of the 4 by 2 pixels make 32 in all.
    ASSERT_EQ(texture->pixels.size(), 4u * 2u * 4u);
    // Rows from the top: the first pixel is red and opaque, the last transparent.
    EXPECT_EQ(texture->pixels[0], 255);
    EXPECT_EQ(texture->pixels[1], 0);
    EXPECT_EQ(texture->pixels[3], 255);
    // This is index 31: one full row of 16 bytes, then the last byte of the second row, which is
    // the alpha of the last pixel.
    EXPECT_EQ(texture->pixels[4 * 4 + 4 * 4 - 1], 0);

    const auto coin = engine::LoadSprite("sprites/Coin");
    ASSERT_NE(coin, nullptr);
    // The sprite refers to the shared texture instance and does not load a second one.
    EXPECT_EQ(coin->texture, texture);
    EXPECT_EQ(coin->rect.x, 1.0f);
    EXPECT_EQ(coin->rect.width, 2.0f);
    EXPECT_EQ(coin->pivot, engine::Vector2(0.5f, 0.0f));
    // The size is in world units, not pixels: 2 pixels of width become 1 unit here.
    EXPECT_EQ(coin->size, engine::Vector2(1.0f, 1.0f));
    const auto whole = engine::LoadSprite("sprites/Whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect.width, 4.0f);
    // The whole 4 by 2 pixels come out as 0.04 by 0.02, a hundred pixels to the unit, unlike the
    // coin's two.
    EXPECT_EQ(whole->size, engine::Vector2(0.04f, 0.02f));
    const auto icons = engine::LoadTextSpriteAsset("sprites/Icons");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->name, "Icons");
    ASSERT_EQ(icons->sprites.size(), 2u);
    // Entries keep their order, which matters because text picks a sprite by its index.
    EXPECT_EQ(icons->sprites[1], whole);
}

TEST_F(TypesTest, ScreenComponentsNameTheirSpriteMaterialAndSpriteSet) {
    // The template is built from text in memory, and its asset paths must still lead to the same
    // shared instances that the loaders return.
    engine::Template screen("templates/Screen", engine::Json::parse(R"({
      "name": "Badge",
      "components": [{"type": "Image", "fields": {"sprite": {"asset": "sprites/Coin"},
                                                  "material": {"asset": "materials/Blue"}}}],
      "children": [{"name": "Label", "components": [{"type": "Text", "fields": {
                      "text": "<sprite=1>", "spriteAsset": {"asset": "sprites/Icons"}}}]}]
    })"));
    engine::GameObject* made = engine::Instantiate(screen);
    ASSERT_NE(made, nullptr);
    auto* image = made->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetSprite(), engine::LoadSprite("sprites/Coin"));
    EXPECT_EQ(image->GetMaterial(), engine::LoadMaterial("materials/Blue"));
    auto* label = made->GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>();
    // The label hands out a plain pointer, so the loaded handle is unwrapped for the comparison.
    EXPECT_EQ(label->SpriteAsset(), engine::LoadTextSpriteAsset("sprites/Icons").get());
    // The whole tag counts as a single character, the sprite it stands for.
    EXPECT_EQ(label->CharacterCount(), 1);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;
}

/// Every built-in primitive has outward normals that agree with its triangles' winding.
TEST_F(TypesTest, BuiltInMeshesFaceOutwards) {
    struct Case {
        const char* name;
        int vertices;
        Vector3 size;
    };
    // Corners that share a position but not a normal count separately, so the cube has 6 faces * 4
    // = 24 vertices. Plane and quad are flat, each with one extent of 0.
    const Case cases[] = {{"Cube", 24, {1, 1, 1}},
                          {"Sphere", 17 * 25, {1, 1, 1}},
                          {"Capsule", 18 * 25, {1, 2, 1}},
                          {"Plane", 121, {10, 0, 10}},
                          {"Quad", 4, {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = engine::LoadMesh(std::string("builtin/") + c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->VertexCount(), c.vertices);
        EXPECT_EQ(mesh->UV().size(), mesh->Vertices().size());
        EXPECT_LT((mesh->GetBounds().Size() - c.size).Magnitude(), 1e-4f);
        // Together with the size this fixes the placement: each primitive is centred on the
        // origin.
        EXPECT_LT(mesh->GetBounds().center.Magnitude(), 1e-4f);
        const std::vector<Vector3> given = mesh->Normals();
        // The normals are recomputed on a copy, because the loaded mesh is the instance that other
        // users of the path share.
        engine::Mesh rebuilt = *mesh;
        // Recomputing takes the direction from the triangles' winding, which gives an independent
        // value to hold against the stored normals.
        rebuilt.RecalculateNormals();
        for (int i = 0; i < mesh->VertexCount(); ++i) {
            const Vector3 from = rebuilt.Normals()[i];
            if (from.SqrMagnitude() == 0.0f) {
                continue; // a pole vertex touched only by flat triangles
            }
            // For unit vectors a dot product above 0.5 means less than 60° apart. That leaves room
            // for smoothing differences, while a triangle wound the wrong way gives a negative
            // value. ASSERT stops at the first bad vertex and so avoids hundreds of similar
            // failures.
            ASSERT_GT(Vector3::Dot(from, given[i]), 0.5f) << "vertex " << i;
        }
    }
    // An unknown built-in name gives null and one log line, with no file name in it.
    EXPECT_EQ(engine::LoadMesh("builtin/Teapot"), nullptr);
    EXPECT_EQ(log.Count("builtin/Teapot: there is no such built-in mesh"), 1);
}

TEST_F(TypesTest, MeshFilesGiveTheirGeometry) {
    const auto ramp = engine::LoadMesh("meshes/Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->Name(), "Ramp");
    EXPECT_EQ(ramp->VertexCount(), 6);
    ASSERT_EQ(ramp->SubMeshCount(), 2);
    // The two triangles share the edge from 0 to 4 and form one four-sided face.
    EXPECT_EQ(ramp->GetTriangles(1), (std::vector<int>{0, 1, 4, 0, 4, 5}));
    // Without normals in the file they come from the triangles: the floor faces down.
    EXPECT_LT(Vector3::Distance(ramp->Normals()[4], Vector3::Down()), 1e-4f);
    EXPECT_EQ(ramp->GetBounds().Size(), Vector3(1, 1, 1));
}

TEST_F(TypesTest, ClipsKnowTheirLength) {
    const auto beep = engine::LoadAudioClip("audio/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "Beep");
    // The length is in seconds, as the limit in the test of refused clips also shows.
    EXPECT_FLOAT_EQ(beep->Length(), 0.5f);
}

/// Broken or oversized assets are refused with a line naming the file, and nothing is cached.
TEST_F(TypesTest, BadAssetsAreRefused) {
    struct Case {
        const char* path;
        // Each loader returns a different type, so the cases wrap them in functions that only tell
        // whether something was loaded.
        bool (*load)(const std::string&);
        const char* line;
    };
    // The size and length cases lie just past their limits: 4097 against 4096 pixels, 601 against
    // 600 seconds. Index 3 is likewise the first one outside 3 vertices. The checker picture asked
    // for as a clip shows that the loader adds the extension for its own kind, so it looks for a
    // .wav and finds none.
    const Case cases[] = {
        {"textures/Huge", [](const std::string& p) { return engine::LoadTexture(p) != nullptr; },
         "textures/Huge.png: 4097x1 pixels is larger than the 4096 allowed on a side"},
        {"textures/Broken", [](const std::string& p) { return engine::LoadTexture(p) != nullptr; },
         "textures/Broken.png: not a readable image"},
        {"textures/Nowhere", [](const std::string& p) { return engine::LoadTexture(p) != nullptr; },
         "textures/Nowhere.png: file not found"},
        {"audio/Long", [](const std::string& p) { return engine::LoadAudioClip(p) != nullptr; },
         "audio/Long.wav: 601.000000 seconds is longer than the 600.000000 allowed"},
        {"audio/Truncated", [](const std::string& p) { return engine::LoadAudioClip(p) != nullptr; },
         "audio/Truncated.wav: the 'data' chunk runs past the end of the file"},
        {"textures/Checker", [](const std::string& p) { return engine::LoadAudioClip(p) != nullptr; },
         "textures/Checker.wav: file not found"},
        {"meshes/Broken", [](const std::string& p) { return engine::LoadMesh(p) != nullptr; },
         "meshes/Broken.json: triangle index 3 is outside the 3 vertices"},
        {"sprites/Outside", [](const std::string& p) { return engine::LoadSprite(p) != nullptr; },
         "sprites/Outside.json: the rectangle reaches outside the texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        EXPECT_FALSE(c.load(c.path));
        // If the count is wrong because nothing was logged, there is no first line to print, hence
        // the test for an empty log.
        EXPECT_EQ(log.Count(c.line), 1) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // A material whose texture is refused still loads, without that texture.
    log.Clear();
    // A refused texture costs the material only that one slot. The log line names the slot and the
    // asset.
    const auto material = engine::LoadMaterial("materials/BadTexture");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->MainTexture(), nullptr);
    EXPECT_EQ(
        log.Count("materials/BadTexture.json: textures._MainTex: asset 'textures/Huge' could not be loaded"),
        1);
}

TEST_F(TypesTest, ABrokenAssetPathInASceneIsLoggedAndPlayGoesOn) {
    // The fixture's member engine has the same name as the namespace. Before :: the compiler
    // considers only namespaces and types, so both uses work in one expression.
    engine::Scene* scene = engine->GetService<engine::SceneManager>().LoadScene("BrokenAssets");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetRootGameObjects().size(), 1u);
    engine::GameObject* truck = scene->GetRootGameObjects()[0];
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(
        log.Count("scenes/BrokenAssets.json: Truck: MeshFilter.sharedMesh: asset 'meshes/Nowhere' could "
                  "not be loaded"),
        1);
    // The index in the message is the position in the file's list, so the entry can be found
    // there.
    EXPECT_EQ(log.Count("scenes/BrokenAssets.json: Truck: MeshRenderer.sharedMaterials[1]: asset "
                        "'materials/Nowhere' could not be loaded"),
              1);
    EXPECT_EQ(log.Count("scenes/BrokenAssets.json: Truck: AudioSource.clip: asset 'audio/Long' could not be "
                        "loaded"),
              1);
    EXPECT_EQ(
        log.Count("scenes/BrokenAssets.json: Truck: SpriteRenderer.sprite: asset 'sprites/Outside' could "
                  "not be loaded"),
        1);
    // The rest of each component is read; the bad ones keep their defaults.
    EXPECT_EQ(truck->GetComponent<engine::MeshFilter>()->SharedMesh(), nullptr);
    // The list shrinks to the one material that loaded; the broken entry leaves no empty slot
    // behind.
    EXPECT_EQ(truck->GetComponent<engine::MeshRenderer>()->SharedMaterials().size(), 1u);
    EXPECT_EQ(truck->GetComponent<engine::AudioSource>()->Clip(), nullptr);
    // The volume belongs to the same component as the refused clip, which shows that one bad field
    // does not stop the others from being read.
    EXPECT_FLOAT_EQ(truck->GetComponent<engine::AudioSource>()->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(truck->GetComponent<engine::Rigidbody>()->Mass(), 1.0f);
    // Frames run with the mesh and the clip missing, to show that the components cope with the
    // nulls during play and not only while loading.
    RunFrames(10);
    EXPECT_TRUE(truck->IsAlive());
}

} // namespace
} // namespace types_fixtures
