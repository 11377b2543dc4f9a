/*
 * Renders a small 3D scene in a window and checks pixels where the camera's own projection says
 * things should be. A cube is moved between frames; after a frame is drawn, WorldToScreenPoint
 * gives the spot to sample in the capture, as both count pixels from the bottom left. The sky and
 * the ground are checked at fixed points, and a second test draws with no camera at all.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/window/FrontEnd.h"
#include "tests/engine/window/WindowFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

using testing_support::Pixel;

// A red cube on a grey ground, seen from behind and above; the sky is the renderer's own colour.
class WindowTest : public testing_support::WindowFixture {
protected:
    void BuildScene() {
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 2, -6});
        eye->GetTransform().LookAt({0, 0.5f, 0});
        camera = eye->AddComponent<engine::Camera>();
        Place("Ground", engine::CreatePrimitiveMesh("Plane"), {0, 0, 0}, Color(0.5f, 0.5f, 0.5f))
            ->GetTransform()
            .SetLocalScale({4, 1, 4});
        cube = Place("Cube", engine::CreatePrimitiveMesh("Cube"), {0, 0.5f, 0}, Color(0.9f, 0.1f, 0.1f));
    }

    engine::GameObject* Place(const char* name, std::shared_ptr<engine::Mesh> mesh, const Vector3& at,
                              const Color& color) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        // A new material is made per object, so colouring the cube does not colour the ground.
        auto material = std::make_shared<engine::Material>("Standard", name);
        material->SetMainColor(color);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return object;
    }

    // Shading changes brightness but much less the balance of the channels, so red is compared
    // with the others. The cube's base colour has nine times as much red as green or blue, and a
    // factor of 3 leaves room for light.
    static bool IsRed(const Pixel& p) { return p.r > 80 && p.r > 3 * p.g && p.r > 3 * p.b; }

    engine::Camera* camera = nullptr;
    engine::GameObject* cube = nullptr;
};

TEST_F(WindowTest, TheCubeShowsWhereTheCameraPutsItUnderTheSky) {
    ASSERT_TRUE(Open(90, 160)) << frontEnd->Error();
    BuildScene();
    // Where the cube goes, and a point of the picture that must then not be red.
    struct Case {
        Vector3 position;
        Vector3 elsewhere;
    };
    // The second and third cases look for red where the cube is not: at the mirrored spot, and at
    // its first position, which it must have left.
    const Case cases[] = {
        {{0, 0.5f, 0}, {2.5f, 0.5f, 0}},
        {{-1.5f, 0.5f, 0}, {1.5f, 0.5f, 0}},
        {{1.0f, 2.0f, 2.0f}, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        cube->GetTransform().SetPosition(c.position);
        DrawOneFrame();
        ASSERT_EQ(width, 90);
        ASSERT_EQ(height, 160);
        // Nothing here sets the camera's size, so it has to follow the window. The projections
        // below depend on it and are therefore taken after the frame.
        EXPECT_EQ(camera->PixelWidth(), 90);
        const Vector3 on = camera->WorldToScreenPoint(c.position);
        const Vector3 off = camera->WorldToScreenPoint(c.elsewhere);
        EXPECT_TRUE(IsRed(At(on.x, on.y))) << "cube at " << c.position.x << ", " << c.position.y;
        EXPECT_FALSE(IsRed(At(off.x, off.y))) << "cube at " << c.position.x << ", " << c.position.y;
        // The top of the picture is open sky.
        const Color sky(0.53f, 0.75f, 0.92f);
        // This is the middle column, 4 rows below the top one. Sky blue is 0.92 * 255, about 235,
        // and a difference of 2 allows for rounding.
        const Pixel top = At(45, 155);
        EXPECT_NEAR(top.r, sky.r * 255, 2);
        EXPECT_NEAR(top.g, sky.g * 255, 2);
        EXPECT_NEAR(top.b, sky.b * 255, 2);
        // The bottom is the grey ground, darker than the sky.
        const Pixel bottom = At(45, 3);
        EXPECT_FALSE(IsRed(bottom));
        // The margin of 20 keeps a bottom pixel that is really sky from passing.
        EXPECT_LT(bottom.b + 20, top.b);
    }
}

TEST_F(WindowTest, WithoutACameraOnlyTheSkyShows) {
    ASSERT_TRUE(Open(40, 60)) << frontEnd->Error();
    // The cube is there so that a renderer drawing without a camera would have something red to
    // show.
    Place("Cube", engine::CreatePrimitiveMesh("Cube"), {0, 0, 0}, Color(0.9f, 0.1f, 0.1f));
    DrawOneFrame();
    // The samples are near two opposite corners and at the centre of the 40 x 60 picture; more
    // blue than red is enough to tell the sky.
    for (const Pixel& p : {At(1, 1), At(20, 30), At(38, 58)}) {
        EXPECT_FALSE(IsRed(p));
        EXPECT_GT(p.b, p.r);
    }
}

} // namespace
