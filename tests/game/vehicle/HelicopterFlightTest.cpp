/*
 * A helicopter carries the player's vehicle from a pad to a bonus zone and back, and these tests
 * check what is held and released on the way. The fixture builds a camera rig, instantiates the
 * zone from its template and picks out the pad and the player's collider. Tests then call the
 * pad's trigger methods directly and let frames pass. A flight runs through the helicopter's
 * entrance, the wait on the pad, boarding, the flight clip and the jump off, and the waits in the
 * tests follow that order. The rest covers a missing seat, eases read from content and the arrow
 * offers counted in the prefs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Slider.h"
#include "game/control/CameraControl.h"
#include "game/control/ConfigurableTask.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/PlayerTransportVehicle.h"
#include "game/gameplay/RVZoneSaveController.h"
#include "game/ui/SelectableTask.h"
#include "game/vehicle/PlayerResourceController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace {

using game::PlayerTransportVehicle;
using game::RVZoneSaveController;

/// The level's bonus zone as the premium task places it, with a camera rig of the two tags the flight
/// switches between.
class HelicopterFlightTest : public vehicle_fixtures::VehicleTest {
protected:
    HelicopterFlightTest() {
        engine::GameObject* rig = engine::GameObject::Create("Camera Rig");
        // The rig stays inactive until both cameras are listed, so CameraControl is not switched
        // on with an empty list.
        rig->SetActive(false);
        auto* cameras = rig->AddComponent<game::CameraControl>();
        for (const char* tag : {"InGame", "Travel"}) {
            engine::GameObject* camera = engine::GameObject::Create(tag);
            camera->GetTransform().SetParent(&rig->GetTransform());
            cameras->allDetails.push_back({tag, false, camera->AddComponent<engine::VirtualCamera>()});
        }
        rig->SetActive(true);
        control = cameras;
        auto* original = engine::Assets::Load<engine::Template>("templates/BonusZone");
        zone = engine::Instantiate(*original)->GetComponent<RVZoneSaveController>();
        pad = zone->helicopterVehicle.Get();
        // This collider is passed to the pad's trigger methods in place of a real contact. The
        // search may find none, so the tests that need it assert it first.
        body = player->GetGameObject().GetComponentInChildren<engine::Collider>();
        RunFrames(1);
    }

    // Searches the queue itself rather than asking what the arrow shows, so a queued pad counts
    // even while another target outranks it.
    static bool Queued(const game::PlayerTutorialController& tutorial, game::ITutorialReceiver* receiver) {
        for (const auto& entry : tutorial.ArrowQueue().ArrowPriorities()) {
            if (entry.Receiver.Get() == receiver) {
                return true;
            }
        }
        return false;
    }
    /// Frames the jump off the helicopter takes at most.
    static constexpr int kJumpFrames = 90;

    // Counts 60 frames to the second, so 1.1 s becomes 66. Adding a half rounds to the nearest
    // frame, so a product just under a whole number does not lose one.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Reads the first slider only, and front() needs the pad to have at least one.
    float Fill() const { return pad->fillSliders.front()->Value(); }
    std::string LiveCamera() const {
        const auto* live = control->CurrentCamera();
        return live != nullptr ? live->CameraTag : "";
    }
    // Height is dropped, so only the miss on the ground is measured and not how high the vehicle
    // comes to rest.
    float GroundDistance(const engine::Transform& landing) const {
        engine::Vector3 offset = player->GetTransform().Position() - landing.Position();
        offset.y = 0.0f;
        return offset.Magnitude();
    }

    game::CameraControl* control = nullptr;
    RVZoneSaveController* zone = nullptr;
    // Taken from the zone, so a test that replaces the zone must fetch it again before using it.
    PlayerTransportVehicle* pad = nullptr;
    engine::Collider* body = nullptr;
};

TEST_F(HelicopterFlightTest, ChoosingTheZoneHoldsTheVehicleUntilTheHelicopterHasArrived) {
    // The fixture's zone goes first, so that the instance found below is the one the task places.
    engine::Object::DestroyImmediate(&zone->GetGameObject());
    auto* premium = engine::Assets::Load<game::ConfigurableTask>("data/Task_GoldenZone");
    ASSERT_NE(premium, nullptr);
    auto* row = engine::GameObject::Create("Premium Row")->AddComponent<game::SelectableTask>();
    row->Initialize(*premium);
    // Activation does its work at once: with no frame run in between, the zone exists, the vehicle
    // is stopped and the helicopter's camera is on.
    row->ActivateTask();
    zone = RVZoneSaveController::Instance();
    ASSERT_NE(zone, nullptr);
    engine::VirtualCamera* heliCam = zone->heliCam.Get();
    ASSERT_NE(heliCam, nullptr);
    EXPECT_TRUE(movement->IsStopped());
    EXPECT_TRUE(heliCam->Enabled());
    Seconds(2.5f);
    EXPECT_FALSE(movement->IsStopped()) << "the entrance clip's event lets the vehicle go";
    EXPECT_FALSE(heliCam->Enabled());
}

TEST_F(HelicopterFlightTest, TwoSecondsOnThePadFlyThereAndTheNextFlightBack) {
    ASSERT_NE(body, nullptr);
    int travels = 0;
    pad->OnTravel.Add([&travels] { ++travels; });
    game::PlayerResourceController* resources = player->GetPlayerResourceController();
    Seconds(2.5f); // The helicopter's entrance.

    // Leaving before the 2 s empties the bars and restarts the count.
    pad->OnTriggerEnter(*body);
    Seconds(1.0f);
    // One of the two seconds is half a bar. A frame adds about 0.008, so the margin of 0.02 allows
    // for two frames.
    EXPECT_NEAR(Fill(), 0.5f, 0.02f);
    pad->OnTriggerExit(*body);
    // No frame has run since the exit, so the reset happens in the exit call itself.
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(pad->PlayerInZoneTimer(), 0.0f);

    struct Flight {
        const char* what;
        engine::Transform* landing;
        bool inZone;
    };
    // The order matters: the second flight starts from where the first one ended, and the zone's
    // travel status goes to true and then back to false.
    const Flight flights[] = {
        {"the first flight lands at the zone", pad->dropoffDestinationTransform.Get(), true},
        {"the second lands back at the start", pad->dropoffStartTransform.Get(), false}};
    for (const Flight& flight : flights) {
        SCOPED_TRACE(flight.what);
        const int before = travels;
        pad->OnTriggerEnter(*body);
        // 1.9 s is 114 frames, just short of the 120 that make two seconds. The 12 frames after it
        // cross the limit.
        Seconds(1.9f);
        EXPECT_FALSE(pad->IsTraveling());
        Seconds(0.2f);
        ASSERT_TRUE(pad->IsTraveling());
        EXPECT_EQ(travels, before + 1);
        EXPECT_EQ(zone->CurrentTravelStatus(), flight.inZone);
        EXPECT_FLOAT_EQ(Fill(), 0.0f);
        EXPECT_TRUE(movement->IsStopped());
        ASSERT_NE(resources, nullptr);
        EXPECT_FALSE(resources->TrailerActivationStatus());
        EXPECT_EQ(LiveCamera(), "Travel");
        Seconds(1.1f); // Boarding: the player jumps into the seat.
        EXPECT_EQ(player->GetTransform().Parent(), pad->playerPositionTransform.Get());
        // Being parented to the seat is not enough; the jump must also have brought the vehicle to
        // within 0.05 of it.
        EXPECT_LT(player->GetTransform().LocalPosition().Magnitude(), 0.05f);
        Seconds(4.2f); // The flight clip, whose end event completes the flight's task.
        EXPECT_EQ(player->GetTransform().Parent(), nullptr);
        // Stops on the frame the jump ends. The half second in which the pad ignores entries is
        // tested right after, and running all 90 frames regardless could outlast it.
        for (int frame = 0; frame < kJumpFrames && pad->IsTraveling(); ++frame) {
            RunFrames(1); // The jump off.
        }
        EXPECT_FALSE(pad->IsTraveling());
        EXPECT_LT(GroundDistance(*flight.landing), 0.5f);
        EXPECT_FALSE(movement->IsStopped());
        EXPECT_TRUE(resources->TrailerActivationStatus());
        EXPECT_EQ(LiveCamera(), "InGame");
        // Back on the pad at once: ignored for half a second.
        pad->OnTriggerExit(*body);
        pad->OnTriggerEnter(*body);
        Seconds(2.5f);
        // 2.5 s is longer than the two-second count, yet no flight starts, so the ignored entry is
        // not made up for later.
        EXPECT_FALSE(pad->IsTraveling());
        Seconds(0.5f);
    }
    EXPECT_EQ(pad->MovementOn(), 2);
}

TEST_F(HelicopterFlightTest, AFlightWithoutItsSeatFailsAndThePadStaysUsable) {
    ASSERT_NE(body, nullptr);
    // Kept so the seat can be put back at the end of the test.
    engine::Transform* seat = pad->playerPositionTransform.Get();
    pad->playerPositionTransform = nullptr;
    Seconds(2.5f);
    pad->OnTriggerEnter(*body);
    Seconds(2.1f);
    EXPECT_EQ(log.Count("Transportation failed!"), 1);
    EXPECT_FALSE(pad->IsTraveling());
    // A failed start leaves nothing half done: the vehicle can still move and the bars are empty
    // again.
    EXPECT_FALSE(movement->IsStopped());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    // Staying on the pad retries without a line each frame; a new entry reports again.
    Seconds(1.0f);
    EXPECT_EQ(log.Count("Transportation failed!"), 1);
    pad->OnTriggerExit(*body);
    pad->OnTriggerEnter(*body);
    Seconds(2.1f);
    EXPECT_EQ(log.Count("Transportation failed!"), 2);
    pad->playerPositionTransform = seat;
    // The vehicle has stayed on the pad past its two seconds, so a retry picks up the restored
    // seat within 6 frames and no new entry is needed.
    Seconds(0.1f);
    EXPECT_TRUE(pad->IsTraveling());
}

TEST_F(HelicopterFlightTest, ContentSetsTheBoardingAndLandingEasesByName) {
    // The two eases differ, so swapped fields would be noticed.
    const engine::Template written("templates/Pad", engine::Json::parse(R"({"name": "Pad", "components": [
        {"type": "PlayerTransportVehicle", "fields": {"inEase": "InOutBack", "outEase": "Linear"}}]})"));
    auto* copy = engine::Instantiate(written)->GetComponent<PlayerTransportVehicle>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->inEase, engine::Ease::InOutBack);
    EXPECT_EQ(copy->outEase, engine::Ease::Linear);
}

TEST_F(HelicopterFlightTest, TheArrowIsOfferedForTheFirstTwoTutorialsOnly) {
    game::PlayerTutorialController* tutorial = player->GetPlayerTutorialController();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(body, nullptr);
    for (int completed = 0; completed < 3; ++completed) {
        SCOPED_TRACE(completed);
        EXPECT_EQ(engine::Prefs::GetInt(RVZoneSaveController::kTutorialKey, 0), completed);
        // The count is kept in the prefs and outlives the zone, so each later round needs a fresh
        // zone to read it. The frame after Destroy lets the old zone go before the new one is
        // made.
        if (completed > 0) {
            engine::Object::Destroy(&zone->GetGameObject());
            RunFrames(1);
            zone = engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/BonusZone"))
                       ->GetComponent<RVZoneSaveController>();
            pad = zone->helicopterVehicle.Get();
            RunFrames(1);
        }
        // The comparison includes the limit and counting starts at 0, so there is one more offer
        // than the constant says.
        const bool offered = completed <= RVZoneSaveController::kTutorialOffers;
        EXPECT_EQ(Queued(*tutorial, pad), offered);
        // Set by hand so that the flight completes the tutorial in the last round too, when the
        // pad is not queued.
        pad->SetIsTutorialActive(true);
        Seconds(2.5f);
        pad->OnTriggerEnter(*body);
        Seconds(2.1f);
        EXPECT_TRUE(pad->IsTutorialCompleted());
        EXPECT_FALSE(Queued(*tutorial, pad));
        // By the flight test's figures, boarding, clip and jump take at most 1.1 + 4.2 + 1.5 = 6.8
        // s, so the flight is over before the next round destroys the zone.
        Seconds(7.0f);
        if (!offered) {
            // A flight without an offer completes the pad's tutorial but does not raise the stored
            // count.
            EXPECT_EQ(engine::Prefs::GetInt(RVZoneSaveController::kTutorialKey, 0), completed);
            break;
        }
    }
}

} // namespace
