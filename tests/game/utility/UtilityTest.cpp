/*
 * Checks three separate helpers: a shuffle, the vector that turns a vehicle along a wall, and the
 * component that scales a backdrop to the camera's view. The first two are pure calculations,
 * while the last needs a scene and frames to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector3.h"
#include "game/utility/GameplayReflectionHelper.h"
#include "game/utility/MiscUtility.h"
#include "game/utility/ResizeToViewFrustum.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

TEST(ShuffleTest, TheSameSeedGivesTheSameOrderAndKeepsEveryElement) {
    std::vector<int> first = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> second = first;
    engine::SeededRandom a(12);
    engine::SeededRandom b(12);
    game::MiscUtility::Shuffle(first, &a);
    game::MiscUtility::Shuffle(second, &b);
    EXPECT_EQ(first, second);
    // A shuffle that did nothing would pass the other checks, so the order must also differ from
    // the input. This holds for seed 12 and would have to be checked again for another seed.
    EXPECT_NE(first, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    std::vector<int> one = {9};
    // Runs without a random source of its own, on a list too short to have anything to swap.
    game::MiscUtility::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(ReflectVectorTest, TheReflectionTurnsTheWayAheadByAtMostTwentyFiveDegrees) {
    // A wall at a slant: the plain reflection is 90 degrees off, so the turn is clamped.
    const Vector3 turned =
        game::GameplayReflectionHelper::ReflectVector({0, 0, 1}, {-1, 0.5f, -1}, Vector3::Forward());
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), turned), 25.0f, 1e-3f);
    // A normal along the way ahead reflects straight back: the angle is 180 and clamps to 25 either way.
    const Vector3 back =
        game::GameplayReflectionHelper::ReflectVector({0.1f, 0, 1}, {0, 0, -1}, Vector3::Forward());
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), back), 25.0f, 1e-3f);
    // A flat reflection close to the way ahead is kept as it is.
    const Vector3 small =
        game::GameplayReflectionHelper::ReflectVector({0.1f, 0, 1}, {1, 0, 0}, Vector3::Forward());
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), small, Vector3::Up()),
                -std::atan2(0.1f, 1.0f) * 180.0f / 3.14159265f, 1e-3f);
}

class ResizeTest : public testing_support::EngineTest {};

TEST_F(ResizeTest, TheBackdropFillsTheViewAtItsDistance) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(90.0f);
    camera->SetAspect(2.0f);
    game::ResizeToViewFrustum* resize = cameraObject->AddComponent<game::ResizeToViewFrustum>();
    resize->cam = camera;
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
    backdrop->GetTransform().SetPosition({0, 0, 10});
    resize->backgroundObjectScaleable = backdrop;
    RunFrames(1);
    // tan(45) = 1: 20 high at 10 away, twice as wide.
    EXPECT_EQ(backdrop->GetTransform().LocalScale(), Vector3(40, 20, 1));
    resize->maintainAspectRatio = true;
    // A backdrop that is off is left alone: the scale stays at 40 by 20 although the ratio flag
    // would now ask for something else.
    backdrop->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(backdrop->GetTransform().LocalScale(), Vector3(40, 20, 1));
    // Asked directly, the component uses the larger side for both, so 40 by 20 becomes a 40 by 40
    // square.
    EXPECT_EQ(resize->ReturnSizeAtPosition({0, 0, 10}), Vector3(40, 40, 1));
}

} // namespace
