/*
 * Checks two things that UI elements take from rendering: a label placed over a projected world
 * point, and an image's saturation read from its material. The first test compares the label's
 * screen position with the camera's own projection; the second shows that images share a material
 * until one is given a copy.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldAnchoring.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

TEST_F(UITest, LabelFollowsTheProjectionOfAWorldPoint) {
    RectTransform* label =
        MakeImage("Timer", *MakeCanvas("Canvas", 0, 2.0f), Vector2::Zero(), Vector2(80, 30))
            ->GetComponent<RectTransform>();
    // No camera exists yet, so there is nothing to project with and the result is empty.
    EXPECT_FALSE(PlaceAtWorldPoint(*label, Vector3(0, 0, 10)).has_value());

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The camera's picture matches the screen, so its centre is pixel (500, 1000). The canvas
    // scale of 2 must not show in the label's screen position.
    camera->SetPixelSize(1000, 2000);
    // Straight ahead lands in the middle of the screen, at the point's distance.
    const auto ahead = PlaceAtWorldPoint(*label, Vector3(0, 0, 50));
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->z, 50.0f, 1e-3f);
    EXPECT_NEAR(label->ScreenPosition().x, 500.0f, 1e-2f);
    EXPECT_NEAR(label->ScreenPosition().y, 1000.0f, 1e-2f);
    // The camera moving left moves the label right, by what the camera itself projects.
    cameraObject->GetTransform().SetPosition(Vector3(-5, 0, 0));
    const auto moved = PlaceAtWorldPoint(*label, Vector3(0, 0, 50));
    const Vector3 expected = camera->WorldToScreenPoint(Vector3(0, 0, 50));
    EXPECT_GT(moved->x, 500.0f);
    EXPECT_NEAR(label->ScreenPosition().x, expected.x, 1e-2f);
}

TEST_F(UITest, GreyingOneImageGreysNoOther) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* first = MakeImage("First", *canvas, Vector2::Zero(), Vector2::One())->GetComponent<Image>();
    auto* second = MakeImage("Second", *canvas, Vector2::Zero(), Vector2::One())->GetComponent<Image>();
    EXPECT_EQ(first->GetMaterial(), second->GetMaterial());
    EXPECT_EQ(first->Saturation(), 1.0f);
    // Both images hold the same material object, so setting the float without this copy would grey
    // the second one as well.
    first->SetMaterial(std::make_shared<Material>(*first->GetMaterial()));
    first->GetMaterial()->SetFloat("_HsvSaturation", 0.0f);
    EXPECT_EQ(first->Saturation(), 0.0f);
    EXPECT_EQ(second->Saturation(), 1.0f);
}

} // namespace
} // namespace ui_tests
