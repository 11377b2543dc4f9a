#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/JoystickDisplay.h"
#include "game/vehicle/PlayerAnimationController.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::Vector3;

TEST_F(VehicleTest, TheDragJoystickSteersAndDrivesAcrossTheLevel) {
    ASSERT_NE(player->GetVechicleGraphicsController(), nullptr);
    EXPECT_EQ(player->GetVechicleGraphicsController()->GetGameObject().Name(), "Bulldozer");
    // A full drag to the right of the screen heads to world +x.
    Drag(kRadius, 0);
    EXPECT_EQ(movement->MovementSpeedTarget, 6.0f);
    // The speed is smoothed: well under way after 0.1 s, settled after 0.5 s.
    RunFrames(5);
    EXPECT_GT(movement->CurrentMovementSpeed, 2.0f);
    EXPECT_LT(movement->CurrentMovementSpeed, 6.0f);
    RunFrames(60);
    EXPECT_NEAR(movement->CurrentMovementSpeed, 6.0f, 0.01f);
    EXPECT_NEAR(player->GetTransform().Forward().x, 1.0f, 0.02f);
    const float x = player->GetTransform().Position().x;
    EXPECT_GT(x, 3.0f);
    EXPECT_NEAR(movement->ActualWorldMovementSpeed, 6.0f, 0.1f);
    auto* animator = player->GetVechicleGraphicsController()->GetAnimator();
    EXPECT_NEAR(animator->GetFloat("Movment Speed UPS"), 6.0f, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Movment Speed Percent"), 0.75f, 0.01f);
    EXPECT_TRUE(animator->GetBool("IsMoving"));

    // Releasing stops the vehicle in the same frame.
    Release();
    const Vector3 stopped = player->GetTransform().Position();
    RunFrames(10);
    EXPECT_EQ(player->GetTransform().Position(), stopped);
    EXPECT_FALSE(animator->GetBool("IsMoving"));

    // A drag shorter than a tenth of the radius changes the speed, not the heading.
    Drag(0, kRadius * 0.08f);
    RunFrames(30);
    EXPECT_NEAR(player->GetTransform().Forward().x, 1.0f, 0.02f);
    EXPECT_NEAR(movement->MovementSpeedTarget, 6.0f * 0.08f, 1e-3f);
    Release();
}

TEST_F(VehicleTest, TheJoystickShowsItsRingAtTheAnchorAndItsKnobUnderTheFingerWhileDragging) {
    auto* display =
        engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/screens/JoystickCanvas"))
            ->GetComponent<game::JoystickDisplay>();
    ASSERT_NE(display, nullptr);
    engine::RectTransform* ring = display->ring.Get();
    engine::RectTransform* knob = display->knob.Get();
    ASSERT_TRUE(ring != nullptr && knob != nullptr);
    RunFrames(1);
    EXPECT_FALSE(ring->GetGameObject().ActiveSelf()) << "nothing steers";
    Drag(kRadius * 0.5f, -kRadius * 0.25f);
    ASSERT_TRUE(ring->GetGameObject().ActiveSelf());
    ASSERT_TRUE(knob->GetGameObject().ActiveSelf());
    EXPECT_NEAR(ring->ScreenPosition().x, kWidth / 2, 0.5f);
    EXPECT_NEAR(ring->ScreenPosition().y, kHeight / 2, 0.5f);
    EXPECT_NEAR(ring->ScreenRect().width, 2 * kRadius, 0.5f) << "one radius around the anchor";
    EXPECT_NEAR(knob->ScreenPosition().x, kWidth / 2 + kRadius * 0.5f, 0.5f);
    EXPECT_NEAR(knob->ScreenPosition().y, kHeight / 2 - kRadius * 0.25f, 0.5f);
    Release();
    RunFrames(1);
    EXPECT_FALSE(knob->GetGameObject().ActiveSelf());
}

TEST_F(VehicleTest, OnADesktopTheWindowsFingerSteersAndTheMouseStillDoes) {
    // A desktop window hands its mouse drags in as the first finger.
    engine::Application::SetPlatform(engine::RuntimePlatform::Other);
    Drag(kRadius, 0);
    EXPECT_EQ(movement->MovementSpeedTarget, 6.0f);
    Release();
    EXPECT_EQ(movement->MovementSpeedTarget, 0.0f);
    engine::Input::MoveMouse(kWidth / 2, kHeight / 2);
    engine::Input::PressMouseButton(0);
    RunFrames(1);
    engine::Input::MoveMouse(kWidth / 2, kHeight / 2 + kRadius);
    RunFrames(1);
    EXPECT_EQ(movement->MovementSpeedTarget, 6.0f);
    engine::Input::ReleaseMouseButton(0);
    RunFrames(1);
    EXPECT_EQ(movement->MovementSpeedTarget, 0.0f);
}

TEST_F(VehicleTest, TheAnchorTrailsTheFingerInsideTheScreensMiddle) {
    // Dragging three radii up: the anchor follows to one radius behind, so the amount stays 1.
    Drag(0, 3 * kRadius);
    EXPECT_FLOAT_EQ(movement->MovementSpeedTarget, 6.0f);
    RunFrames(60);
    EXPECT_NEAR(player->GetTransform().Forward().z, 1.0f, 0.02f);
    // Near the top edge the anchor stays inside the middle 60 %, so the amount saturates.
    engine::Input::MoveTouch(0, kWidth / 2, kHeight - 10);
    RunFrames(2);
    EXPECT_FLOAT_EQ(movement->MovementSpeedTarget, 6.0f);
    Release();
}

TEST_F(VehicleTest, SpeedPowerupsMultiplyTheTargetSpeed) {
    // The player template names the game's own speed powerups.
    ASSERT_NE(movement->dayMovementSpeedPowerup.Get(), nullptr);
    ASSERT_NE(movement->foreverMovementSpeedPowerup.Get(), nullptr);
    game::ScriptablePowerup& dayPowerup = *movement->dayMovementSpeedPowerup;
    game::ScriptablePowerup& foreverPowerup = *movement->foreverMovementSpeedPowerup;
    struct Case {
        bool day;
        bool forever;
        float multiplier;
    };
    for (const Case& c : {Case{false, false, 1.0f}, Case{false, true, 1.25f}, Case{true, false, 1.35f},
                          Case{true, true, 1.6f}}) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " forever " << c.forever);
        c.day ? dayPowerup.ActivateThisUpgrade(10) : dayPowerup.EndThisPowerup();
        c.forever ? foreverPowerup.ActivateThisUpgrade(10) : foreverPowerup.EndThisPowerup();
        movement->ChangeHeading(Vector3::Forward(), 1.0f);
        EXPECT_NEAR(movement->MovementSpeedTarget, 6.0f * c.multiplier, 1e-4f);
    }
}

TEST_F(VehicleTest, TheWreckingBallTriplesTheSpeedUpToTheTop) {
    movement->MovementSpeed = 7.0f;
    movement->IsWreckingBall = true;
    movement->ChangeHeading(Vector3::Forward(), 1.0f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(movement->CurrentMovementSpeed, 8.0f);
}

TEST_F(VehicleTest, AWallAheadStopsTheVehicleWithoutLettingItSinkIn) {
    movement->MovementSpeed = 8.0f;
    // A wall across +z whose face is 10 units ahead of the body's front (the body reaches 1.5 ahead).
    Box("Wall", {0, 1.5f, 12.0f}, {20, 3, 1}, 10);
    movement->ChangeHeading(Vector3::Forward(), 1.0f);
    RunFrames(180);
    const float front = player->GetTransform().Position().z + 1.5f;
    const float face = 11.5f;
    EXPECT_GT(front, face - 0.5f) << "it drove up to the wall";
    EXPECT_LT(front - face, 0.3f) << "it sank into the wall";
    // Facing away it is free again.
    movement->ChangeHeading(Vector3::Back(), 1.0f);
    RunFrames(120);
    EXPECT_LT(player->GetTransform().Position().z, face - 3.0f);
}

TEST_F(VehicleTest, GroundingBringsTheVehicleBackOverTheGround) {
    // The ground ends at x 50; the vehicle is put beyond its edge.
    player->GetTransform().SetPosition({52.0f, 0.0f, 0.0f});
    RunFrames(2);
    EXPECT_LE(player->GetTransform().Position().x, 50.0f + 1e-3f);
    EXPECT_GT(player->GetTransform().Position().x, 49.0f);
    EXPECT_FLOAT_EQ(player->GetTransform().Position().y, 0.0f);
    EXPECT_TRUE(movement->EnsurePlayerIsGrounded(Vector3::Zero()));
}

TEST_F(VehicleTest, SlowdownsLiveWhileReportedAndTheStrongestApplies) {
    std::vector<bool> raised;
    movement->OnSlowdownChanged.Add([&](bool strong) { raised.push_back(strong); });
    movement->TryAddSlowdown(0.6f, false);
    EXPECT_EQ(raised, std::vector<bool>{false});
    movement->TryAddSlowdown(0.3f, false);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    // The same factor again only refreshes: it stays light.
    movement->TryAddSlowdown(0.3f, true);
    EXPECT_FALSE(movement->IsBigSlowed);
    EXPECT_FLOAT_EQ(movement->SlowDownMultiplier, 0.3f);
    movement->TryAddSlowdown(0.2f, true);
    EXPECT_TRUE(movement->IsBigSlowed);
    // A heavy slowdown applies 0.1 at once, whatever its own factor.
    movement->ChangeHeading(Vector3::Forward(), 1.0f);
    for (int i = 0; i < 30; ++i) {
        movement->TryAddSlowdown(0.2f, true);
        RunFrames(1);
    }
    EXPECT_NEAR(movement->CurrentMovementSpeed, 6.0f * 0.1f, 0.01f);
    // Unrefreshed, every report is gone within the next frames.
    RunFrames(5);
    EXPECT_FALSE(movement->IsSlowed());
    EXPECT_FLOAT_EQ(movement->SlowDownMultiplier, 1.0f);
    EXPECT_FALSE(movement->IsBigSlowed);
    // Refreshed every physics step, one lives on.
    for (int i = 0; i < 30; ++i) {
        movement->TryAddSlowdown(0.6f, false);
        RunFrames(1);
    }
    EXPECT_TRUE(movement->IsSlowed());
    EXPECT_NEAR(movement->CurrentMovementSpeed, 6.0f * 0.6f, 0.05f);
}

TEST_F(VehicleTest, LightStruggleStartsAfterSlowedTimeAndLingers) {
    auto* animator = player->GetVechicleGraphicsController()->GetAnimator();
    movement->TryAddSlowdown(0.5f, false);
    RunFrames(2);
    EXPECT_FALSE(animator->GetBool("LightStruggle"));
    for (int i = 0; i < 4; ++i) {
        movement->TryAddSlowdown(0.5f, false);
        RunFrames(1);
    }
    EXPECT_TRUE(animator->GetBool("LightStruggle"));
    // It falls about 0.65 s after the last slowed frame.
    RunFrames(30);
    EXPECT_TRUE(animator->GetBool("LightStruggle"));
    RunFrames(40);
    EXPECT_FALSE(animator->GetBool("LightStruggle"));
}

TEST_F(VehicleTest, BlockersFreezeTheVehicleUntilTheLastIsRemoved) {
    engine::GameObject* trailObject = engine::GameObject::Create("Trail");
    trailObject->GetTransform().SetParent(&player->GetTransform(), false);
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    auto* body = player->GetGameObject().GetComponent<engine::Rigidbody>();
    int screen = 0;
    int popup = 0;

    Drag(kRadius, 0);
    RunFrames(30);
    movement->AddMovementBlocker(&screen, false);
    RunFrames(1);
    EXPECT_EQ(movement->CurrentMovementSpeed, 0.0f);
    EXPECT_TRUE(movement->IsStopped());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(trail->Enabled());
    const Vector3 frozen = player->GetTransform().Position();
    const Vector3 facing = player->GetTransform().Forward();
    engine::Input::MoveTouch(0, kWidth / 2, kHeight / 2 + kRadius);
    RunFrames(20);
    // The new steering is ignored: it keeps turning towards the heading it had, not towards +z.
    EXPECT_GE(player->GetTransform().Forward().x, facing.x);
    EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), frozen), 1e-3f);

    movement->AddMovementBlocker(&screen, false);
    movement->AddMovementBlocker(&popup, false);
    movement->RemoveMovementBlocker(&screen);
    EXPECT_TRUE(movement->IsStopped());
    movement->RemoveMovementBlocker(&popup);
    EXPECT_FALSE(movement->IsStopped());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(trail->Enabled());
    RunFrames(30);
    EXPECT_GT(Vector3::Distance(player->GetTransform().Position(), frozen), 1.0f);

    // A stop-only blocker added while moving waits for the input release.
    movement->AddMovementBlocker(&popup, true);
    EXPECT_FALSE(movement->IsStopped());
    Release();
    EXPECT_TRUE(movement->IsStopped());
    movement->RemoveMovementBlocker(&popup);
}

} // namespace
} // namespace vehicle_fixtures
