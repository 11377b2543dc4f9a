/*
 * Checks the camera's projections, the brain that moves it between virtual cameras, and the shake
 * effect. The fixture sets up a single main camera with a simple view; tests that need a brain add
 * one to the same object and make virtual cameras around it. On each update the brain picks a
 * virtual camera and writes the resulting pose to the main camera's object, which is where the
 * tests read it. Blends and shakes advance with frame time, so the frame lengths passed to
 * RunFrames decide the expected positions.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ShakeFeedbackPlayer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

// Compares axis by axis, so a failure tells which coordinate is off; the tolerance absorbs float
// rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing_support::EngineTest {
protected:
    CameraTest() {
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // Twice as wide as high, and half of 90 degrees has a tangent of 1: half the view's height
        // equals the distance and half its width is double that.
        camera->SetPixelSize(1000, 500);
        camera->SetFieldOfView(90.0f);
    }
    // The new camera is enabled from the start and competes at once; a test that wants it to wait
    // must disable it.
    engine::VirtualCamera* Virtual(const char* name, const Vector3& position, int priority) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* virtualCamera = object->AddComponent<engine::VirtualCamera>();
        virtualCamera->SetPriority(priority);
        return virtualCamera;
    }
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectionsRoundTripFromAnyPose) {
    EXPECT_EQ(engine::Camera::Main(), camera);
    // Straight ahead at distance 10 the view is 20 units high and 40 wide.
    ExpectNear(camera->WorldToScreenPoint({20, 10, 10}), {1000, 500, 10});
    // Viewport coordinates run from 0 to 1 across the view, while z stays the distance in world
    // units.
    ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});

    // A moved and turned pose brings out mistakes in the order of rotation and translation that
    // cannot show at the origin.
    cameraObject->GetTransform().SetPositionAndRotation({3, 5, -7}, engine::Quaternion::Euler(20, 35, 0));
    const Vector3 points[] = {{0, 0, 0}, {4, -2, 9}, {-6, 8, 30}};
    for (const Vector3& point : points) {
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point)), point);
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(point)), point);
        const engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(point));
        const float distance = Vector3::Distance(ray.Origin(), point);
        // Landing on the point by its plain distance needs a ray that passes through it and has a
        // direction of unit length.
        ExpectNear(ray.GetPoint(distance), point);
    }
    const engine::Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.Direction(), cameraObject->GetTransform().Forward());
    // Rays start on the near plane, not at the camera's position, so through the centre the gap is
    // exactly the near distance.
    EXPECT_NEAR(Vector3::Distance(centre.Origin(), {3, 5, -7}), camera->NearClipPlane(), 1e-4f);

    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

TEST_F(CameraTest, BrainCutsToTheFirstCameraAndEasesBetweenLaterOnes) {
    auto* brain = cameraObject->AddComponent<engine::CameraBrain>();
    brain->SetUpdateMethod(engine::CameraUpdateMethod::Manual);
    brain->SetDefaultBlend({engine::CameraBlendStyle::EaseInOut, 1.0f});
    engine::VirtualCamera* pre = Virtual("PreGame", {0, 10, 0}, 10);
    engine::VirtualCamera* play = Virtual("InGame", {10, 10, 0}, 10);
    play->SetFieldOfView(40.0f);
    // Both have priority 10; with this one disabled the first is the only candidate.
    play->SetEnabled(false);

    RunFrames(1, 0.25f);
    ExpectNear(cameraObject->GetTransform().Position(), {0, 0, 0}); // manual: nothing until asked
    brain->ManualUpdate();
    // The first camera is taken at once although the default blend lasts a second, as there is
    // nothing to blend from.
    EXPECT_EQ(brain->ActiveVirtualCamera(), pre);
    ExpectNear(cameraObject->GetTransform().Position(), {0, 10, 0});

    // An ease-in-out blend, advancing from the update that starts it: a quarter in, 15.6 % of the way.
    play->SetEnabled(true);
    const auto frame = [&] {
        RunFrames(1, 0.25f);
        brain->ManualUpdate();
    };
    frame();
    // At t = 0.25 the curve 3t² - 2t³ gives 0.15625, which over the 10 units between the cameras
    // is 1.5625.
    ExpectNear(cameraObject->GetTransform().Position(), {1.5625f, 10, 0});
    frame();
    ExpectNear(cameraObject->GetTransform().Position(), {5, 10, 0});
    EXPECT_TRUE(brain->IsBlending());
    // The field of view blends too: halfway to 40 it reads 50, so the blend began at 60 and not at
    // the fixture's 90.
    EXPECT_NEAR(camera->FieldOfView(), 50.0f, 1e-3f);
    frame();
    frame();
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(cameraObject->GetTransform().Position(), {10, 10, 0});

    // A cut, and a higher priority winning over the latest enabled.
    brain->SetDefaultBlend({engine::CameraBlendStyle::Cut, 1.0f});
    pre->SetPriority(20);
    // No frame is run in between: with a cut the new choice shows in the same update, whatever the
    // blend's duration says.
    brain->ManualUpdate();
    ExpectNear(cameraObject->GetTransform().Position(), {0, 10, 0});
}

TEST_F(CameraTest, VirtualCamerasFollowAndLookAtTargets) {
    auto* brain = cameraObject->AddComponent<engine::CameraBrain>();
    engine::VirtualCamera* chase = Virtual("Chase", {0, 0, 0}, 10);
    engine::GameObject* vehicle = engine::GameObject::Create("vehicle");
    vehicle->GetTransform().SetPosition({5, 0, 5});
    chase->SetFollow(&vehicle->GetTransform());
    chase->SetLookAt(&vehicle->GetTransform());
    chase->SetFollowOffset({0, 0, -10});
    RunFrames(1, 0.25f);
    // The target's position plus the offset: 5 - 10 = -5 on z. From there the target lies straight
    // along +z.
    ExpectNear(cameraObject->GetTransform().Position(), {5, 0, -5});
    ExpectNear(cameraObject->GetTransform().Forward(), {0, 0, 1});
    EXPECT_EQ(brain->ActiveVirtualCamera(), chase);
}

TEST_F(CameraTest, ShakeTremblesTheCameraForItsDuration) {
    cameraObject->AddComponent<engine::CameraBrain>();
    Virtual("Still", {0, 0, 0}, 10);
    engine::GameObject* feedback = engine::GameObject::Create("Small Hit");
    auto* shake = feedback->AddComponent<engine::ShakeFeedbackPlayer>();
    shake->SetAmplitude(0.5f);
    shake->SetDuration(0.3f);
    shake->Play();
    RunFrames(1, 0.01f);
    const float moved = cameraObject->GetTransform().Position().Magnitude();
    EXPECT_GT(moved, 0.0f);
    // The factor is the square root of two rounded up: two axes at the full amplitude of 0.5 give
    // a length of about 0.707.
    EXPECT_LE(moved, 0.5f * 1.4143f);
    EXPECT_TRUE(shake->IsPlaying());
    // Brings the total to 0.51 s, past the 0.3 s duration; the offset must then be gone without a
    // trace.
    RunFrames(2, 0.25f);
    EXPECT_FALSE(shake->IsPlaying());
    ExpectNear(cameraObject->GetTransform().Position(), {0, 0, 0});
}

} // namespace
