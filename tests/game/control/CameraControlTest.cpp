/*
 * Exercises the camera control in two ways: on a small rig built in code, and on the rigs in the
 * world scenes. The first group builds its rig with CreateRig, switches cameras or moves the
 * player, then steps frames and reads the result from the enabled virtual cameras, the brain's
 * blend and the view position. CreateRig has to run first in each of those tests, because it sets
 * the brain and follower pointers the helpers read. The second group loads a scene by name and
 * checks its tagged cameras, shakes and haptic table.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ShakeFeedbackPlayer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "game/control/CameraControl.h"
#include "game/control/GameManager.h"
#include "game/control/HapticManager.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using engine::CameraBlendStyle;
using engine::Vector3;
using game::CameraControl;
using game::GameManager;

// The expected easing steps and frame counts below are worked out with this length, so they hold
// only while RunFrames advances by the same step. At this rate the 2 s default blend takes 120
// frames.
constexpr float kFrame = 1.0f / 60.0f;
/// The brain's default blend in the rig below.
constexpr float kDefaultBlend = 2.0f;

/// A rig as the world scenes carry it: a brain on the main camera, one virtual camera per tag at its
/// own offset from the follower, two shakes and a confetti effect; a game manager and a stand-in player.
class CameraTest : public game_fixtures::GameTest {
protected:
    // The manager and player exist before any rig does, and the player's transform is kept so that
    // tests can move it.
    void SetUp() override {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->AddComponent<game::PlayerController>();
        playerTransform = &player->GetTransform();
    }

    // Everything is assembled under an inactive root and switched on last, so the control first
    // runs with its follower, camera list and effects already filled in. Pass false for withPlayer
    // to run without a vehicle, or false for activateInGame to stop play from changing the camera.
    CameraControl& CreateRig(bool withPlayer = true, bool activateInGame = true) {
        if (!withPlayer) {
            // The transform goes with its object, so playerTransform must not be used after
            // CreateRig(false).
            engine::Object::DestroyImmediate(&playerTransform->GetGameObject());
        }
        engine::GameObject* rig = engine::GameObject::Create("Camera Rig");
        rig->SetTag("Rig");
        rig->SetActive(false);
        engine::GameObject* view = Child(*rig, "Main Camera");
        view->AddComponent<engine::Camera>();
        brain = view->AddComponent<engine::CameraBrain>();
        brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, kDefaultBlend});
        follower = &Child(*rig, "Follower")->GetTransform();
        CameraControl* control = rig->AddComponent<CameraControl>();
        control->SetDoActivateInGameCameraOnPlay(activateInGame);
        control->cameraFollower = follower;
        const std::vector<std::string> tags = {"PreGame", "InGame", "Upgrade", "Travel", "Flying"};
        // Fields of view go up by one degree per entry: PreGame 50, InGame 51, Upgrade 52, Travel
        // 53, Flying 54. Only InGame gets the flag that makes the follower ease instead of snap.
        for (std::size_t i = 0; i < tags.size(); ++i) {
            auto* camera = Child(*rig, tags[i])->AddComponent<engine::VirtualCamera>();
            camera->SetFollow(follower);
            camera->SetFollowOffset(Offset(tags[i]));
            camera->SetFieldOfView(50.0f + static_cast<float>(i));
            control->allDetails.push_back({tags[i], tags[i] == "InGame", camera});
        }
        // An entry with a tag but no camera, which lookups must treat as not found and Enabled
        // must step over.
        control->allDetails.push_back({"Empty", false, {}});
        control->smallHitPlayer = Child(*rig, "SmallHit")->AddComponent<engine::ShakeFeedbackPlayer>();
        control->bigHitPlayer = Child(*rig, "BigHit")->AddComponent<engine::ShakeFeedbackPlayer>();
        control->confettiSystems = {Child(*rig, "Confetti")->AddComponent<engine::ParticleSystem>()};
        rig->SetActive(true);
        // One frame is run here, so tests start with the view already placed by the first camera.
        RunFrames(1);
        return *control;
    }
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->GetTransform().SetParent(&parent.GetTransform());
        return child;
    }
    /// Each tag's camera sits at its own offset, so where the view is tells which camera is live.
    static Vector3 Offset(const std::string& tag) { return {static_cast<float>(tag.size()), 10.0f, -10.0f}; }
    // Returns tags in list order, so comparing with a one-element vector proves both that the
    // camera is on and that the others are off.
    std::vector<std::string> Enabled(const CameraControl& control) const {
        std::vector<std::string> tags;
        for (const CameraControl::CameraDetails& details : control.allDetails) {
            if (details.Camera && details.Camera->Enabled()) {
                tags.push_back(details.CameraTag);
            }
        }
        return tags;
    }
    Vector3 View() const { return brain->GetTransform().Position(); }
    // The tolerance is on the distance between the points, not on each axis; a failure prints only
    // the first point.
    void ExpectNear(const Vector3& a, const Vector3& b) const {
        EXPECT_LT(Vector3::Distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z;
    }

    engine::Transform* playerTransform = nullptr;
    engine::Transform* follower = nullptr;
    engine::CameraBrain* brain = nullptr;
};

TEST_F(CameraTest, StartsOnThePreGameCameraAndPlaySwitchesToInGame) {
    CameraControl& control = CreateRig();
    EXPECT_EQ(Enabled(control), std::vector<std::string>{"PreGame"});
    EXPECT_EQ(brain->UpdateMethod(), engine::CameraUpdateMethod::Manual);
    ExpectNear(View(), Offset("PreGame"));
    // The switch happens inside this call: the enabled camera is checked before another frame
    // runs. The brain needs the next frame to begin its blend.
    GameManager::Instance()->SetGameState(GameManager::GameState::InGame);
    EXPECT_EQ(Enabled(control), std::vector<std::string>{"InGame"});
    EXPECT_EQ(control.CurrentCamera()->CameraTag, "InGame");
    RunFrames(1);
    EXPECT_TRUE(brain->IsBlending());
    // 2 s at 60 frames per second is 120 frames; the two extra absorb rounding in the division and
    // the frame in which the blend starts.
    RunFrames(static_cast<int>(kDefaultBlend / kFrame) + 2);
    ExpectNear(View(), Offset("InGame"));
}

// The same state change as in the previous test, with the activation flag off, must leave the
// camera alone.
TEST_F(CameraTest, WithoutInGameOnPlayTheGameKeepsThePreGameCamera) {
    CameraControl& control = CreateRig(true, false);
    GameManager::Instance()->SetGameState(GameManager::GameState::InGame);
    EXPECT_EQ(Enabled(control), std::vector<std::string>{"PreGame"});
}

TEST_F(CameraTest, ACutIsFollowedOneFrameLaterByEaseInOutAgain) {
    CameraControl& control = CreateRig();
    // The second argument asks for a cut. The brain's default blend becomes Cut at once, the next
    // frame jumps the view, and the same frame restores the 2 s EaseInOut, so the later plain
    // switch blends again.
    control.SetActiveCamera("Travel", true);
    EXPECT_EQ(brain->DefaultBlend().style, CameraBlendStyle::Cut);
    EXPECT_TRUE(log.Count("Transition Camera: Rig") == 1);
    RunFrames(1);
    ExpectNear(View(), Offset("Travel"));
    EXPECT_EQ(brain->DefaultBlend().style, CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, kDefaultBlend);
    control.SetActiveCamera("InGame");
    RunFrames(1);
    EXPECT_TRUE(brain->IsBlending());
}

// Counted from the first switch, the second comes at frame 30 and the first revert would fall at
// frame 120. The check near frame 130 must still see 0.5 s, and the one near frame 160 sees the
// default back, since the second wait ends around frame 150.
TEST_F(CameraTest, ASecondTimedSwitchCancelsTheFirstRevert) {
    CameraControl& control = CreateRig();
    control.SetActiveCamera("Upgrade", false, 1.0f);
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, 1.0f);
    RunFrames(30);
    control.SetActiveCamera("InGame", false, 0.5f);
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, 0.5f);
    // The first revert would have ended 2 s after its switch; only the second one's wait counts.
    RunFrames(static_cast<int>(kDefaultBlend / kFrame) - 20);
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, 0.5f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, kDefaultBlend);
    EXPECT_EQ(brain->DefaultBlend().style, CameraBlendStyle::EaseInOut);
}

TEST_F(CameraTest, AnUnknownTagSwitchesEveryCameraOffAndKeepsTheEntry) {
    CameraControl& control = CreateRig();
    // The current entry stays PreGame although its camera is now off, so CurrentCamera does not by
    // itself prove that a camera is live.
    control.SetActiveCamera("Nowhere");
    EXPECT_TRUE(Enabled(control).empty());
    EXPECT_EQ(control.CurrentCamera()->CameraTag, "PreGame");
    EXPECT_EQ(control.GetCamera("Nowhere"), nullptr);
    EXPECT_EQ(control.GetCamera("Empty"), nullptr);
    EXPECT_EQ(control.GetCamera("Flying")->CameraTag, "Flying");
}

TEST_F(CameraTest, TheFollowerSnapsOrEasesAfterTheVehicleAsTheLiveCameraSays) {
    CameraControl& control = CreateRig();
    // PreGame has no easing flag, so one frame carries the follower the whole 10 units, and the
    // view with it.
    playerTransform->SetPosition({10.0f, 0.0f, 0.0f});
    RunFrames(1);
    ExpectNear(follower->Position(), {10.0f, 0.0f, 0.0f});
    ExpectNear(View(), Vector3{10.0f, 0.0f, 0.0f} + Offset("PreGame"));

    control.SetActiveCamera("InGame", true); // eases the follower
    playerTransform->SetPosition({20.0f, 0.0f, 0.0f});
    RunFrames(1);
    // Easing covers 16 times the frame time of the remaining gap: 10 units * 16 / 60 is about
    // 2.667, which puts the follower at 12.667.
    ExpectNear(follower->Position(), {10.0f + 10.0f * 16.0f * kFrame, 0.0f, 0.0f});

    // The player is still ahead at x = 20, so a follower that had not been stopped would keep
    // closing the gap during these frames.
    control.SetCameraFollowerStatus(false);
    const Vector3 held = follower->Position();
    RunFrames(5);
    ExpectNear(follower->Position(), held);
}

// The view stays at the origin even after a cut to another camera.
TEST_F(CameraTest, WithoutAPlayerTheBrainIsNotMoved) {
    CameraControl& control = CreateRig(false);
    control.SetActiveCamera("Travel", true);
    RunFrames(2);
    ExpectNear(View(), {});
}

TEST_F(CameraTest, TheLiveCameraEasesToItsFieldOfView) {
    CameraControl& control = CreateRig();
    control.SetActiveCameraFOV(40.0f);
    RunFrames(1);
    // One frame closes 2/60 of the 10 degree gap, giving about 49.667. The InGame entry keeps its
    // own 51, as only the live camera eases.
    const float expected = 50.0f + (40.0f - 50.0f) * 2.0f * kFrame;
    EXPECT_NEAR(control.CurrentCamera()->CurrentFOV, expected, 1e-4f);
    EXPECT_NEAR(control.GetCamera("PreGame")->Camera->FieldOfView(), expected, 1e-4f);
    EXPECT_FLOAT_EQ(control.GetCamera("InGame")->CurrentFOV, 51.0f);
    // Each frame leaves 29/30 of the gap, so after 600 frames what remains of the 10 degrees is
    // far below the tolerance.
    RunFrames(600);
    EXPECT_NEAR(control.CurrentCamera()->CurrentFOV, 40.0f, 1e-3f);
}

TEST_F(CameraTest, HitsShakeTheViewAndConfettiPlays) {
    CameraControl& control = CreateRig();
    control.PlayFeedback(false);
    EXPECT_TRUE(control.smallHitPlayer->IsPlaying());
    EXPECT_FALSE(control.bigHitPlayer->IsPlaying());
    control.PlayFeedback(true);
    EXPECT_TRUE(control.bigHitPlayer->IsPlaying());
    RunFrames(1);
    EXPECT_GT(Vector3::Distance(View(), Offset("PreGame")), 0.0f);
    // One second is enough for both shakes to end, and the view must return to its offset with no
    // drift left behind.
    RunFrames(60);
    ExpectNear(View(), Offset("PreGame"));
    control.PlayConfetti();
    EXPECT_TRUE(control.confettiSystems[0]->IsPlaying());
}

} // namespace

namespace {

// The parameter is the scene's name, so each scene is reported as a test of its own.
class WorldSceneRigTest : public game_fixtures::GameTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(WorldSceneRigTest, CarriesTheTaggedCamerasTheShakesAndTheHapticTable) {
    scenes.LoadScene(GetParam());
    RunFrames(2);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
    CameraControl* control = CameraControl::Instance();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->Brain(), nullptr);
    EXPECT_NE(control->CameraFollower(), nullptr);
    // The construction scene starts in play, on its map view.
    const GameManager* game = GameManager::Instance();
    // The construction flag is tested first because that scene is already in play and would
    // otherwise be expected on InGame.
    const std::string live = game->IsConstructionZone                                   ? "Flying"
                             : game->CurrentGameState == GameManager::GameState::InGame ? "InGame"
                                                                                        : "PreGame";
    // Comparing every tag with the live one requires exactly one of the five cameras to be
    // enabled.
    for (const char* tag : {"PreGame", "InGame", "Upgrade", "Travel", "Flying"}) {
        const CameraControl::CameraDetails* details = control->GetCamera(tag);
        ASSERT_NE(details, nullptr) << tag;
        EXPECT_EQ(details->Camera->Follow(), control->CameraFollower()) << tag;
        EXPECT_EQ(details->Camera->Enabled(), tag == live) << tag;
    }
    EXPECT_NE(control->smallHitPlayer, nullptr);
    EXPECT_NE(control->bigHitPlayer, nullptr);
    EXPECT_EQ(control->confettiSystems.size(), 1u);
    ASSERT_NE(game::HapticManager::Instance(), nullptr);
    EXPECT_EQ(game::HapticManager::Instance()->ClipOf(engine::HapticPreset::LightImpact), "LightImpact");
}

INSTANTIATE_TEST_SUITE_P(Scenes, WorldSceneRigTest,
                         ::testing::Values("Harbour Day 1", "Harbour Day 2", "Quarry Day 1", "Quarry Day 2",
                                           "Building Zone - Iteration 2"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "Building Zone - Iteration 2" becomes
                             // BuildingZoneIteration2. The cast keeps isalnum defined for negative
                             // char values.
                             std::string name = info.param;
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

} // namespace
