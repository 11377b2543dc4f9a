/*
 * Checks that the player's model follows the chosen vehicle, the wrecking ball and the roster, and
 * that what depends on the model follows too: speeds, look-ahead, trailer and carried pieces. The
 * fixture gives two vehicles their model templates, and a listener writes the name of each newly
 * swapped-in model to swaps, while Model() reads the one in place now. The model changes within
 * the call that asks for it, but the tests run a frame before they check the old model's removal,
 * the look-ahead and the cargo.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/vehicle/PlayerDestructionController.h"
#include "game/vehicle/PlayerFadeController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

class VehicleSwapTest : public VehicleTest {
protected:
    // The base class has already built the player when this body runs. Start is called by hand
    // once the powerups and the listener are set. The first model it leaves in place is not
    // reported as a swap, so swaps begins empty.
    VehicleSwapTest() {
        bulldozer.GameplayVehicle = engine::Assets::Load<engine::Template>("templates/vehicles/Bulldozer");
        truck.GameplayVehicle = engine::Assets::Load<engine::Template>("templates/vehicles/DumpTruck");
        player->wreckingBallPowerup = &wreckingBall;
        player->unlimitedPowerPowerup = &unlimitedPower;
        player->OnVehicleGraphicChanged.Add([this](game::VechicleGraphicsController* model) {
            swaps.push_back(model->GetGameObject().Name());
        });
        player->Start();
    }

    // An empty name stands for no model, so a missing one fails a comparison instead of being
    // dereferenced.
    std::string Model() const {
        const game::VechicleGraphicsController* model = player->GetVechicleGraphicsController();
        return model != nullptr ? model->GetGameObject().Name() : "";
    }

    game::ScriptableVehicle bulldozer;
    game::ScriptableVehicle truck;
    game::ScriptablePowerup wreckingBall;
    game::ScriptablePowerup unlimitedPower;
    std::vector<std::string> swaps;
};

TEST_F(VehicleSwapTest, TheModelFollowsTheChosenVehicleAndTheWreckingBall) {
    EXPECT_EQ(Model(), "Bulldozer");
    // The vehicle already in place spawns nothing.
    player->SetVehicle(&bulldozer);
    EXPECT_TRUE(swaps.empty());

    // The power is set before the swap so that it is in place when the vehicle is taken over. The
    // speeds checked below are not set by this test, so a change to the values they come from has
    // to be matched here.
    truck.PowerValue01 = 0.5f;
    player->SetVehicle(&truck);
    EXPECT_EQ(Model(), "DumpTruck");
    EXPECT_EQ(swaps, std::vector<std::string>{"DumpTruck"});
    EXPECT_FLOAT_EQ(movement->BaseMovementSpeed, 7.0f);
    EXPECT_FLOAT_EQ(movement->MaxMovementSpeed, 9.0f);
    EXPECT_FLOAT_EQ(movement->MaxRotationSpeed, 4.5f);
    EXPECT_FLOAT_EQ(player->GetPlayerDestructionController()->Damage(), 1.0f);
    RunFrames(1);
    // The old model is gone; the new one's look-ahead is in use.
    EXPECT_EQ(player->GetGameObject().GetComponentsInChildren<game::VechicleGraphicsController>(true).size(),
              1u);
    EXPECT_FLOAT_EQ(player->GetPlayerFadeController()->AdditionalPlayerMovement(), 3.0f);

    // The wrecking ball takes over; a vehicle chosen meanwhile comes when it ends.
    player->ActivateWreckingBall();
    EXPECT_TRUE(player->CurrentWreckingBallStatus());
    // Starting the wrecking ball also switches on the unlimited power powerup.
    EXPECT_TRUE(unlimitedPower.Active);
    EXPECT_EQ(Model(), "WreckingBall");
    EXPECT_TRUE(movement->IsWreckingBall);
    // The choice is remembered but not shown: the ball's model stays until EndThisPowerup, and
    // swaps gains no entry until then.
    player->SetVehicle(&bulldozer);
    EXPECT_EQ(Model(), "WreckingBall");
    wreckingBall.EndThisPowerup();
    EXPECT_EQ(Model(), "Bulldozer");
    EXPECT_FALSE(movement->IsWreckingBall);
    // Three entries, not four: choosing the bulldozer during the wrecking ball is not reported a
    // second time when its model arrives.
    EXPECT_EQ(swaps, (std::vector<std::string>{"DumpTruck", "WreckingBall", "Bulldozer"}));
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->GetPlayerFadeController()->AdditionalPlayerMovement(), 2.0f);
}

// The constructor's Start ran without a roster, so Start is called again once one exists. The
// stored 1 is the truck's index in allVehicles. After the change to the bulldozer the stored index
// is 0, and the default of -1 tells that 0 from a value that was never written.
TEST_F(VehicleSwapTest, TheRostersCurrentVehicleIsDrivenFromTheStartAndOnEveryChange) {
    engine::GameObject* rosterObject = engine::GameObject::Create("Roster");
    rosterObject->SetActive(false);
    auto* roster = rosterObject->AddComponent<game::VehicleUnlockManager>();
    roster->allVehicles = {&bulldozer, &truck};
    rosterObject->SetActive(true);
    // Stored by an earlier run.
    engine::Prefs::SetInt("VehicleOn", 1);
    player->Start();
    EXPECT_EQ(Model(), "DumpTruck");
    roster->SetCurrentVehicle(&bulldozer);
    EXPECT_EQ(Model(), "Bulldozer");
    EXPECT_EQ(engine::Prefs::GetInt("VehicleOn", -1), 0);
}

// A model made outside the player must not act on it, either when it appears or when it is
// destroyed. The look-ahead is read after a frame, so that the driven model has already set its
// own value.
TEST_F(VehicleSwapTest, ADisplayCopyOfAModelStaysInert) {
    RunFrames(1);
    const float lookAhead = player->GetPlayerFadeController()->AdditionalPlayerMovement();
    game::PlayerVehicleMovementController* movement = player->GetPlayerVehicleMovementController();
    // A value the test picks itself, so that any write by the display copy would show.
    constexpr float kDrivenSpeed = 6.5f;
    movement->MovementSpeed = kDrivenSpeed;
    engine::GameObject* display = engine::Instantiate(*truck.GameplayVehicle.Get());
    RunFrames(2);
    EXPECT_NE(display->GetComponent<game::VechicleGraphicsController>(), nullptr);
    EXPECT_FLOAT_EQ(player->GetPlayerFadeController()->AdditionalPlayerMovement(), lookAhead);
    EXPECT_FLOAT_EQ(movement->MovementSpeed, kDrivenSpeed) << "a display copy leaves the top speed alone";
    engine::Object::Destroy(display);
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->GetPlayerFadeController()->AdditionalPlayerMovement(), lookAhead);
}

// The top speed runs in a straight line from the base to the maximum as the level goes from 0 to
// MaxLevel: level 4 of 8 gives 6 + (8 - 6) * 4 / 8 = 7. Level 12 is past the end and stays at 8.
TEST_F(VehicleSwapTest, TheDrivenModelSetsTheTopSpeedFromItsSpeedUpgrade) {
    RunFrames(1);
    game::PlayerVehicleMovementController* movement = player->GetPlayerVehicleMovementController();
    game::VechicleGraphicsController* model =
        player->GetComponentInChildren<game::VechicleGraphicsController>();
    ASSERT_NE(model, nullptr);
    game::ScriptableUpgrade upgrade;
    upgrade.MaxLevel = 8;
    // One cost for each of the eight levels.
    upgrade.UpgradeCost = std::vector<float>(8, 1.0f);
    // Both ends are set here, so the expected speeds do not depend on the vehicle in use.
    movement->BaseMovementSpeed = 6.0f;
    movement->MaxMovementSpeed = 8.0f;
    const struct {
        int level;
        float speed;
    } cases[] = {{0, 6.0f}, {4, 7.0f}, {8, 8.0f}, {12, 8.0f}};
    for (const auto& c : cases) {
        model->SpeedLevelChanged(&upgrade, c.level);
        EXPECT_FLOAT_EQ(movement->MovementSpeed, c.speed) << "level " << c.level;
    }
}

} // namespace
} // namespace vehicle_fixtures

namespace vehicle_fixtures {
namespace {

TEST_F(VehicleSwapTest, TheTrailerShowsOnceAndLagsBehindByAtMost45Degrees) {
    player->SetVehicle(&truck);
    RunFrames(1);
    game::VechicleGraphicsController* model = player->GetVechicleGraphicsController();
    engine::Transform* trailer = model->trailerRotationTransform.Get();
    ASSERT_NE(trailer, nullptr);
    model->TrailerActiveStatusChanged(true);
    // A second show must change nothing. The height goes between -99 when hidden and 0 when shown,
    // so a shift added on each call would leave it at 99.
    model->TrailerActiveStatusChanged(true);
    EXPECT_FLOAT_EQ(trailer->LocalPosition().y, 0.0f);
    EXPECT_TRUE(model->trailerParentObject->ActiveSelf());

    // Turned on the spot, the trailer stays where it was, up to 45 degrees behind.
    player->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    RunFrames(10);
    EXPECT_NEAR(engine::Quaternion::Angle(trailer->Rotation(), player->GetTransform().Rotation()), 45.0f,
                0.1f);
    // Driving on, it comes in line.
    movement->ChangeHeading(player->GetTransform().Forward(), 1.0f);
    // Two seconds of driving straight ahead bring the lag from 45 degrees to under 1.
    RunFrames(120);
    EXPECT_LT(engine::Quaternion::Angle(trailer->Rotation(), player->GetTransform().Rotation()), 1.0f);

    model->TrailerActiveStatusChanged(false);
    EXPECT_FLOAT_EQ(trailer->LocalPosition().y, -99.0f);
    EXPECT_FALSE(model->trailerParentObject->ActiveSelf());
}

} // namespace
} // namespace vehicle_fixtures

namespace vehicle_fixtures {
namespace {

// The first model has a single pile, which is full at twelve pieces. Changing the model must move
// the load, even where the new piles have less room, and must not destroy a piece.
TEST_F(VehicleSwapTest, CarriedPiecesMoveToTheNewModelsPilesOrToTheNearestGrinder) {
    auto* cargo = player->GetPlayerResourceController();
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(cargo->PileCount(), 1);
    std::vector<game::CollectablePiece*> pieces;
    for (int i = 0; i < 12; ++i) {
        auto* piece = engine::GameObject::Create("Chunk")->AddComponent<game::CollectablePiece>();
        ASSERT_TRUE(cargo->CanCollectAnotherPiece());
        cargo->CollectPiece(piece, false, false);
        pieces.push_back(piece);
    }
    EXPECT_FALSE(cargo->CanCollectAnotherPiece());

    // Twelve pieces into a model whose first pile holds eight: forced, none is lost.
    player->SetVehicle(&truck);
    // The check on the new piles follows a frame after the swap.
    RunFrames(1);
    EXPECT_EQ(cargo->PileCount(), 2);
    const auto& truckPiles = player->GetVechicleGraphicsController()->Piles;
    std::size_t held = 0;
    // The sum runs over both piles, so the test does not depend on how the pieces are split
    // between them.
    for (const auto& pile : truckPiles) {
        held += pile->AllPieces().size();
    }
    EXPECT_EQ(held, 12u);
    for (game::CollectablePiece* piece : pieces) {
        EXPECT_TRUE(piece->IsAlive());
    }

    // A model without piles hands them to the nearest grinder.
    auto grinder = [](const char* name, float z) {
        auto* made = engine::GameObject::Create(name)->AddComponent<game::GrinderDropoff>();
        made->GetTransform().SetPosition({0, 0, z});
        made->magnetPile = engine::GameObject::Create("MagnetPile")->AddComponent<game::RubblePile>();
        return made;
    };
    // The player still stands at the origin, so the distances are 80 and 10. The far grinder is
    // made first, so taking the first one found would fail the test.
    auto* far = grinder("FarGrinder", 80.0f);
    auto* near = grinder("NearGrinder", 10.0f);
    // The wrecking ball's model serves as the one without piles, which is why the pile count drops
    // to 0 below.
    player->ActivateWreckingBall();
    RunFrames(1);
    EXPECT_EQ(cargo->PileCount(), 0);
    EXPECT_EQ(near->magnetPile->AllPieces().size(), 12u);
    EXPECT_TRUE(far->magnetPile->AllPieces().empty());
}

} // namespace
} // namespace vehicle_fixtures
