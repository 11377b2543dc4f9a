/*
 * Tests the bomber vehicle from loading to explosion. Dynamite boxes fill the vehicle's pile, the
 * bomber takes sticks from it to throw at breakable cubes, and an empty pile raises a notice and
 * an arrow towards a box. The fixture sets up recorded screens and a roster, and tests then place
 * boxes before choosing the bomber, because the pile is filled as the bomber starts. Most waits
 * run frames up to a limit, so a missing event fails the test and does not hang it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/DynamiteBox.h"
#include "game/gameplay/ExplodableItem.h"
#include "game/gameplay/Explosion.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/gameplay/ThrowableBomb.h"
#include "game/vehicle/BomberVehicleController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "tests/game/control/RecordingGameScreens.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using game::BomberVehicleController;
using game::DynamiteBox;

/// Sticks the bomber's pile holds.
constexpr int kPileSize = 10;
/// A box far enough from the start that the bomber's sensor does not reach it.
const engine::Vector3 kFarBox{30, 0, 0};

class BomberTest : public VehicleTest {
protected:
    BomberTest() {
        // This state belongs to the process and not to the scene, so it would otherwise carry over
        // from the test before.
        game::StructureColliderCube::ResetProcessState();
        screens = engine::GameObject::Create("Screens")->AddComponent<game_fixtures::RecordingGameScreens>();
        // The recorder is made the current screens before any vehicle is chosen, so a notice
        // raised while the bomber starts is recorded too.
        game::IGameScreens::SetCurrent(screens);
        roster = engine::GameObject::Create("Roster")->AddComponent<game::VehicleUnlockManager>();
        bomber = engine::Assets::Load<game::ScriptableVehicle>("data/Vehicle_Bomber");
        // The bomber is the only vehicle in the roster. With another one listed ahead of it the
        // boxes switch themselves off, which one of the tests uses.
        roster->allVehicles.emplace_back(bomber);
    }

    DynamiteBox* Box(engine::Vector3 position) {
        return engine::Instantiate(
                   *engine::Assets::Load<engine::Template>("templates/explosives/DynamiteBox"), position,
                   engine::Quaternion::Identity())
            ->GetComponent<DynamiteBox>();
    }

    /// Chooses the bomber and runs its first frame.
    BomberVehicleController* ChooseBomber() {
        // The vehicle needs a frame to start and fill its pile. The controller is then searched
        // for below the graphics object and is null if the vehicle has none.
        player->SetVehicle(bomber);
        RunFrames(1);
        return player->GetVechicleGraphicsController()
            ->GetGameObject()
            .GetComponentInChildren<BomberVehicleController>();
    }

    /// Takes every stick out of the pile.
    static void Empty(game::RubblePile& pile) {
        game::CollectablePiece* piece = nullptr;
        // Taking a piece removes it from the pile at once, so the loop ends even though the
        // destroyed objects may last until the end of the frame.
        while (pile.TryTakeTopPiece(piece)) {
            engine::Object::Destroy(&piece->GetGameObject());
        }
    }

    void MovePlayer(engine::Vector3 position) {
        player->GetTransform().SetPosition(position);
        // Two frames let the triggers notice the new position before a test reads how many are in
        // the zone.
        RunFrames(2);
    }

    game_fixtures::RecordingGameScreens* screens = nullptr;
    game::VehicleUnlockManager* roster = nullptr;
    game::ScriptableVehicle* bomber = nullptr;
};

TEST_F(BomberTest, ChoosingTheBomberFillsItsPileFromTheFirstBoxAtOnceAndTheNoticeStaysOff) {
    DynamiteBox* first = Box(kFarBox);
    // The boxes stand at equal distances on opposite sides, so only their order can decide which
    // one fills the pile. Both have to stay switched on afterwards.
    DynamiteBox* second = Box(-kFarBox);
    BomberVehicleController* thrower = ChooseBomber();
    ASSERT_NE(thrower, nullptr);
    ASSERT_NE(thrower->dynamitePile.Get(), nullptr);
    EXPECT_EQ(thrower->dynamitePile->CurrentNumberPieces(), kPileSize);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(thrower->AllBoxes().size(), 2u);
    EXPECT_FALSE(screens->bombStatus);
    EXPECT_TRUE(player->GetPlayerTutorialController()->ArrowQueue().ArrowPriorities().empty());
}

TEST_F(BomberTest, ABoxInALevelPlayedWithAnotherVehicleStaysOff) {
    // The other vehicle goes in front of the bomber, which makes it the one this level is played
    // with.
    roster->allVehicles.insert(
        roster->allVehicles.begin(),
        engine::Ref(engine::Assets::Load<game::ScriptableVehicle>("data/Vehicle_Dozer")));
    DynamiteBox* box = Box(kFarBox);
    RunFrames(2);
    EXPECT_FALSE(box->GetGameObject().ActiveSelf());
}

TEST_F(BomberTest, TheLastStickShowsTheNoticeAndPointsBlueAtTheNearestBox_OneStickBackUndoesBoth) {
    Box(kFarBox);
    DynamiteBox* nearest = Box({0, 0, 20});
    BomberVehicleController* thrower = ChooseBomber();
    Empty(*thrower->dynamitePile);
    EXPECT_TRUE(screens->bombStatus);
    // Held by reference, so the check after the refill sees the queue as it is then, without
    // asking for it again.
    const auto& queue = player->GetPlayerTutorialController()->ArrowQueue().ArrowPriorities();
    ASSERT_EQ(queue.size(), 1u);
    // The cast turns the box into the interface pointer that the queue stores, so that like is
    // compared with like. The box at distance 20 must win over the one at 30.
    EXPECT_EQ(queue[0].Receiver.Get(), static_cast<game::ITutorialReceiver*>(nearest));
    EXPECT_EQ(queue[0].ArrowType, game::GameplayArrow::ArrowType::Blue);
    EXPECT_EQ(queue[0].Priority, BomberVehicleController::kArrowPriority);

    // One stick is enough to undo both signs; the pile does not have to be full.
    nearest->CollectPiece(true);
    EXPECT_FALSE(screens->bombStatus);
    EXPECT_TRUE(queue.empty());
}

TEST_F(BomberTest, TheBoxLoadsBatchesAtAShrinkingIntervalThatRestartsWhenTheBomberLeaves) {
    DynamiteBox* box = Box(kFarBox);
    BomberVehicleController* thrower = ChooseBomber();
    game::RubblePile& pile = *thrower->dynamitePile;
    struct Case {
        const char* name;
        int extraSticks; // loaded at once before the long frame
        int loadedByLongFrame;
    };
    // Both cases reach the long frame with 6 sticks loaded. The first has room for 4 and takes the
    // whole batch, ending at 10. The second adds 2 by hand, stands at 8 and can take only 2 of the
    // 4.
    for (const Case& c : {Case{"room for the whole batch", 0, 4}, Case{"the pile fills first", 2, 2}}) {
        SCOPED_TRACE(c.name);
        Empty(pile);
        MovePlayer(kFarBox);
        ASSERT_GT(box->NumPlayerTriggersInZone(), 0);
        // One stick a batch at 60 frames a second while the interval runs 0.15, 0.13, ... 0.03.
        ASSERT_TRUE(RunUntil([&] { return box->CollectionDelayCurrent() < 0.031f; }, 600));
        // Going from 0.15 to 0.03 in steps of 0.02 takes six steps, one for each stick loaded.
        EXPECT_EQ(pile.CurrentNumberPieces(), 6);
        for (int i = 0; i < c.extraSticks; ++i) {
            box->CollectPiece(true);
        }
        const int before = pile.CurrentNumberPieces();
        // The first 0.1 s frame runs the 0.03 s wait out; the next loads ceil(0.1 / 0.03) = 4.
        RunFrames(1, 0.1f);
        RunFrames(1, 0.1f);
        EXPECT_EQ(pile.CurrentNumberPieces() - before, c.loadedByLongFrame);

        // Leaving the zone resets the interval to its maximum. The second case depends on it,
        // because it counts its six sticks from the full interval again.
        MovePlayer({0, 0, 0});
        EXPECT_EQ(box->NumPlayerTriggersInZone(), 0);
        EXPECT_FLOAT_EQ(box->CollectionDelayCurrent(), DynamiteBox::CollectionTimerMax);
    }
}

TEST_F(BomberTest, TheBombRadiusUpgradeScalesTheWakingRadiusAndTheExplosion) {
    auto* upgrade = engine::Assets::Load<game::ScriptableUpgrade>("data/Upgrade_BombRadius");
    auto* stick = engine::Assets::Load<engine::Template>("templates/explosives/DynamiteStick");
    auto blast = [&](int level) {
        // The upgrade is a shared asset, so its level is cleared before each blast and once more
        // at the end of the test.
        upgrade->ClearLevel();
        for (int i = 0; i < level; ++i) {
            upgrade->TryIncrementUpgradeLevel(false);
        }
        auto* bomb = engine::Instantiate(*stick)->GetComponent<game::ThrowableBomb>();
        bomb->Explode();
        game::Explosion* made = nullptr;
        // The loop keeps the last explosion found. That is the right one only because each blast
        // removes its own explosion before the next begins.
        for (game::Explosion* explosion : engine->FindObjectsOfType<game::Explosion>(true)) {
            made = explosion;
        }
        const std::pair<float, float> radiusAndScale(bomb->Radi(), made->GetTransform().LocalScale().x);
        engine::Object::Destroy(&made->GetGameObject());
        // Destruction is finished by the end of a frame, so one has to pass before the next
        // search.
        RunFrames(1);
        return radiusAndScale;
    };
    const auto [plainRadius, plainScale] = blast(0);
    const auto [upgradedRadius, upgradedScale] = blast(4);
    EXPECT_GT(plainRadius, 0.0f);
    // Dividing by the plain values keeps the test free of the packaged radius: four upgrades must
    // make both the radius and the visible blast 1.2 times as large.
    EXPECT_FLOAT_EQ(upgradedRadius / plainRadius, 1.2f);
    EXPECT_FLOAT_EQ(upgradedScale / plainScale, 1.2f);
    upgrade->ClearLevel();
}

TEST(BomberArcTest, TheArcRisesAtMostItsHeightAboveTheLineAndEndsOnTheGroundBelowTheTarget) {
    struct Case {
        const char* name;
        engine::Vector3 start;
        engine::Vector3 end;
    };
    for (const Case& c : {Case{"three units away at height 2", {0, 2, 0}, {3, 2, 0}},
                          Case{"a long throw", {1, 1.5f, 1}, {-6, 0, 9}}}) {
        SCOPED_TRACE(c.name);
        const std::vector<engine::Vector3> arc = BomberVehicleController::CreateThrow(c.start, c.end);
        ASSERT_GE(arc.size(), 3u);
        EXPECT_EQ(arc.front(), c.start);
        // The throw ends on the ground under the target, whatever height the target itself has.
        EXPECT_EQ(arc.back(), engine::Vector3(c.end.x, 0, c.end.z));
        const engine::Vector3 ground(c.end.x, 0, c.end.z);
        float highest = 0.0f;
        for (const engine::Vector3& point : arc) {
            // Height above the straight line from the start to the ground point, at the point's reach.
            const auto flat = [](engine::Vector3 v) {
                return engine::Vector3(v.x, 0, v.z).Magnitude();
            };
            // The share of the way covered, measured flat. In the first case the line falls from
            // height 2 to 0 over 3 units, so at x = 1.5 the share is 0.5 and the line is at height
            // 1; the arc's rise is counted from there.
            const float t = flat(point - c.start) / flat(ground - c.start);
            const float line = c.start.y + (ground.y - c.start.y) * t;
            highest = std::max(highest, point.y - line);
        }
        EXPECT_LE(highest, BomberVehicleController::kArcHeight + 1e-3f);
        // The arc is a list of points that may step over the exact peak, so 90 percent of the
        // height is enough.
        EXPECT_GT(highest, BomberVehicleController::kArcHeight * 0.9f);
    }
    // Start and target differ only in height, so there is no flat distance to divide an arc over,
    // and a single point is returned.
    EXPECT_EQ(BomberVehicleController::CreateThrow({2, 0, 2}, {2, 5, 2}).size(), 1u);
}

class BomberThrowTest : public BomberTest {
protected:
    BomberThrowTest() {
        // Created ahead of the house, so the container is already there when the structure starts.
        engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
        auto* original = engine::Assets::Load<engine::Template>("templates/Structure_House");
        house = engine::Instantiate(*original, engine::Vector3(-2, 0, 4), engine::Quaternion::Identity())
                    ->GetComponent<game::DestructableStructureController>();
        // The house tests need a box too, or the bomber would have no sticks to throw.
        Box(kFarBox);
    }

    game::DestructableStructureController* house = nullptr;
};

TEST_F(BomberThrowTest, TheBomberThrowsAtTheNearestBreakableCubeAndTheStickFliesAt18UnitsASecondOntoIt) {
    // Lets the house settle before its cubes are counted, as the later comparison needs the full
    // number.
    RunFrames(3);
    const int cubes = house->CurrentColliders();
    BomberVehicleController* thrower = ChooseBomber();
    ASSERT_TRUE(RunUntil([&] { return thrower->IsThrowing(); }, 120));
    EXPECT_EQ(thrower->dynamitePile->CurrentNumberPieces(), kPileSize - 1);
    ASSERT_EQ(thrower->AllThrownTargets().size(), 1u);
    // The nearest of the candidates seen, and no candidate is ever aimed at twice.
    const engine::Vector3 from = thrower->GetTransform().Position();
    const engine::Vector3 aimed = thrower->AllThrownTargets()[0]->GetTransform().Position();
    for (const auto& candidate : thrower->Candidates()) {
        EXPECT_NE(candidate.Get(), thrower->AllThrownTargets()[0].Get());
        EXPECT_LE(engine::Vector3::Distance(from, aimed),
                  engine::Vector3::Distance(from, candidate->GetTransform().Position()) + 1e-4f);
    }
    // A second throw is refused while one is in progress, so this call must not take another
    // stick.
    EXPECT_FALSE(thrower->TryThrowBombFromPack({0, 0, 5}));

    // The reference turns false once the stick is destroyed, which is how the end of the flight is
    // detected below.
    engine::Ref<engine::GameObject> stick(thrower->CurrentBomb());
    // The controller lets go of the stick at the moment of release. From here on the stick flies
    // by itself and its speed can be measured.
    ASSERT_TRUE(RunUntil([&] { return thrower->CurrentBomb() == nullptr; }, 120));
    ASSERT_TRUE(stick);
    float travelled = 0.0f;
    int frames = 0;
    for (engine::Vector3 last = stick->GetTransform().Position(); frames < 300; ++frames) {
        RunFrames(1);
        if (!stick) {
            // Leaves before the counter goes up, so the frame in which the stick vanished adds
            // neither distance nor time.
            break;
        }
        travelled += engine::Vector3::Distance(last, stick->GetTransform().Position());
        last = stick->GetTransform().Position();
    }
    ASSERT_FALSE(stick);
    // Frames last 1/60 of a second, so 30 frames covering 9 units would give 9 / 0.5 = 18. The
    // tolerance of 2 allows for measuring the curve by straight pieces.
    EXPECT_NEAR(travelled / (static_cast<float>(frames) / 60.0f), game::ThrowableBomb::kThrowSpeed, 2.0f);
    // The cubes may come off some time after the stick is gone, hence a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return house->CurrentColliders() < cubes; }, 180));
    EXPECT_GT(engine->FindObjectsOfType<game::Explosion>(true).size(), 0u);
}

TEST_F(BomberThrowTest, ALockedHouseIsNeverAimedAt) {
    // The level is raised before the first frame runs, so the house is locked from its start.
    house->StructureLevel = 5;
    RunFrames(3);
    BomberVehicleController* thrower = ChooseBomber();
    // This is as long as the other house test allows for a throw to begin, so an unlocked house
    // would have been aimed at by now.
    RunFrames(120);
    EXPECT_TRUE(thrower->AllThrownTargets().empty());
    EXPECT_EQ(thrower->dynamitePile->CurrentNumberPieces(), kPileSize);
}

TEST_F(BomberTest, TheBomberSetsAPropOffAtItsFirstTouch) {
    Box(kFarBox);
    engine::Ref<game::ExplodableItem> prop(
        engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/explosives/ExplodableCrate"),
                            engine::Vector3(0, 0, 5), engine::Quaternion::Identity())
            ->GetComponent<game::ExplodableItem>());
    RunFrames(2);
    // The prop is still there before the bomber is chosen, which ties its loss afterwards to the
    // bomber and not to its own start.
    ASSERT_TRUE(prop);
    ChooseBomber();
    RunFrames(2);
    EXPECT_FALSE(prop);
}

TEST_F(BomberTest, AStickTakenForAThrowGoesWithTheBomber) {
    Box(kFarBox);
    BomberVehicleController* thrower = ChooseBomber();
    ASSERT_TRUE(thrower->TryThrowBombFromPack({0, 0, 5}));
    RunFrames(1);
    engine::Ref<engine::GameObject> stick(thrower->CurrentBomb());
    ASSERT_TRUE(stick);
    // The stick hangs under no other object, so removing the vehicle does not take it along by
    // itself. The bomber has to clean it up when it is replaced.
    ASSERT_EQ(stick->GetTransform().Parent(), nullptr);
    player->SpawnSetVehicle(engine::Assets::Load<engine::Template>("templates/vehicles/Bulldozer"));
    RunFrames(1);
    EXPECT_FALSE(stick);
}

} // namespace
} // namespace vehicle_fixtures
