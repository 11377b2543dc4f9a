/*
 * Follows trash from the truck's trigger to a grinder's pile, using the game's own truck and trash
 * templates. A touched piece loses its collider and is carried in flight, then ends up in the pile
 * of the grinder whose turn it is. The tests watch these two steps separately: the missing
 * collider marks the touch, and GrinderOf() the arrival. The zone's state switches the suction
 * effect, while pieces already in flight finish regardless of it.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/VaccumTruckInteractionController.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/RubblePile.h"
#include "game/vehicle/PlayerController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;
using game::CleanableGroundPiece;
using ZoneState = game::ConstructionTileGroupManager::TileGroupState;

/// The game's vacuum truck, the city's player, at the origin with grinders beside it, and a zone.
class VacuumTruckTest : public testing_support::EngineTest {
protected:
    VacuumTruckTest() {
        game::RegisterGameTypes();
        // Drops assets loaded earlier, so the templates are loaded anew for this test.
        engine::Assets::UnloadAll();
        engine::PhysicsSettings::Apply();
        zone = engine::GameObject::Create("Zone")->AddComponent<game::ConstructionTileGroupManager>();
    }

    // Places the grinders in a row at x = -10, 0 and 10 behind the truck. Their order in
    // allDropoffs is the order of turns and also the index GrinderOf() returns. With 0 the truck
    // has nowhere to deliver.
    game::VaccumTruckInteractionController* Truck(int grinders) {
        engine::GameObject* made =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/VacuumTruck"));
        auto* truck = made->GetComponent<game::VaccumTruckInteractionController>();
        for (int i = 0; i < grinders; ++i) {
            engine::GameObject* grinder = engine::GameObject::Create("Grinder");
            grinder->GetTransform().SetPosition({-10.0f + 10.0f * i, 0, -20});
            auto* dropoff = grinder->AddComponent<game::GrinderDropoff>();
            engine::GameObject* pile = engine::GameObject::Create("Pile");
            pile->GetTransform().SetParent(&grinder->GetTransform(), false);
            dropoff->attachedPile = pile->AddComponent<game::RubblePile>();
            // No pile can be full, so the grinder a piece reaches depends on the turn alone.
            dropoff->attachedPile->hasUnlimitedCapactiy = true;
            truck->allDropoffs.emplace_back(dropoff);
        }
        RunFrames(1);
        return truck;
    }

    /// A trash piece from the game's template, dropped into the truck's trigger.
    CleanableGroundPiece* Trash() {
        engine::GameObject* made =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/TrashPiece"));
        // The truck stands at the origin, so the piece lies 2.5 units along z from it and is
        // touched without any driving.
        made->GetTransform().SetPosition({0, 0.3f, 2.5f});
        return made->GetComponent<CleanableGroundPiece>();
    }

    /// The grinder whose pile holds the piece, -1 when none does.
    static int GrinderOf(const game::VaccumTruckInteractionController& truck,
                         const game::CollectablePiece* piece) {
        for (std::size_t i = 0; i < truck.allDropoffs.size(); ++i) {
            for (const auto& held : truck.allDropoffs[i]->attachedPile->AllPieces()) {
                if (held.Get() == piece) {
                    return static_cast<int>(i);
                }
            }
        }
        // Covers a piece still in flight as well as one that was never touched.
        return -1;
    }

    game::ConstructionTileGroupManager* zone = nullptr;
};

// Seven pieces over three grinders go round twice and begin a third time, so the last one must
// land at grinder 0 again.
TEST_F(VacuumTruckTest, SuckedPiecesGoToTheGrindersInTurn) {
    game::VaccumTruckInteractionController* truck = Truck(3);
    std::vector<CleanableGroundPiece*> pieces;
    std::map<const CleanableGroundPiece*, int> reached;
    int completed = 0;
    for (int i = 0; i < 7; ++i) {
        CleanableGroundPiece* piece = Trash();
        // The counter is captured by reference and shows that completion is reported once per
        // piece, 7 times in total.
        piece->OnCompleted.Add([&](CleanableGroundPiece*) { ++completed; });
        pieces.push_back(piece);
        // These frames are for the touch; the arrivals are collected further down.
        RunFrames(3);
        EXPECT_EQ(piece->GetGameObject().Layer(), game::CollectablePiece::kCarriedLayer);
        EXPECT_EQ(piece->GetComponent<engine::Collider>(), nullptr) << "touched once, then no more";
    }
    RunUntil(
        [&] {
            for (CleanableGroundPiece* piece : pieces) {
                // The first arrival is kept, so what happens to a piece in its pile later does not
                // change the result.
                if (!reached.contains(piece) && GrinderOf(*truck, piece) >= 0) {
                    reached[piece] = GrinderOf(*truck, piece);
                }
            }
            return reached.size() == pieces.size();
        },
        120);
    const int expected[] = {0, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(reached[pieces[i]], expected[i]) << "piece " << i + 1;
    }
    EXPECT_EQ(completed, 7);
    // The counter runs on and does not wrap at the number of grinders.
    EXPECT_EQ(truck->DropoffOn(), 7);
}

TEST_F(VacuumTruckTest, TheSuctionFollowsTheZoneBeingCleanedAndFlightsOutliveIt) {
    game::VaccumTruckInteractionController* truck = Truck(1);
    engine::ParticleSystem* suction = truck->system.Get();
    ASSERT_NE(suction, nullptr);
    EXPECT_FALSE(suction->IsEmitting());
    zone->SetState(ZoneState::PurchasedCleanUp, true);
    EXPECT_EQ(game::ConstructionTileGroupManager::CurrentCleanUpTile(), zone);
    EXPECT_TRUE(suction->IsEmitting());

    CleanableGroundPiece* piece = Trash();
    game::PlayerTutorialController* arrows = game::PlayerController::CurrentTutorial();
    ASSERT_NE(arrows, nullptr) << "the truck is the player";
    // The piece is queued as an arrow target to show that the touch alone takes it out of the
    // queue.
    arrows->EnqueueArrowTarget(piece, game::GameplayArrow::ArrowType::Green, 0);
    ASSERT_TRUE(RunUntil([&] { return piece->GetComponent<engine::Collider>() == nullptr; }, 10));
    EXPECT_TRUE(arrows->ArrowQueue().ArrowPriorities().empty()); // gone at the touch, before the flight
    EXPECT_EQ(GrinderOf(*truck, piece), -1);

    // The zone is finished while the piece is in the air: the suction must stop, but the piece
    // must still arrive.
    zone->SetState(ZoneState::CleanedConstruction, true);
    EXPECT_EQ(game::ConstructionTileGroupManager::CurrentCleanUpTile(), nullptr);
    EXPECT_FALSE(suction->IsEmitting());
    EXPECT_TRUE(RunUntil([&] { return GrinderOf(*truck, piece) == 0; }, 60));

    // A truck switched on while a zone is being cleaned starts sucking.
    zone->SetState(ZoneState::PurchasedCleanUp, true);
    truck->GetGameObject().SetActive(false);
    // Stopped while the truck is off, so that emission afterwards can come just from switching it
    // on again.
    suction->Stop(true);
    truck->GetGameObject().SetActive(true);
    EXPECT_TRUE(suction->IsEmitting());
}

// A piece that never lands must not use up a turn: the counter stays at 0 and the next piece still
// goes to the first grinder.
TEST_F(VacuumTruckTest, APieceDestroyedInFlightReachesNoGrinder) {
    game::VaccumTruckInteractionController* truck = Truck(2);
    CleanableGroundPiece* piece = Trash();
    // Waits for the touch, so that the piece is destroyed between touch and arrival.
    ASSERT_TRUE(RunUntil([&] { return piece->GetComponent<engine::Collider>() == nullptr; }, 10));
    engine::Object::Destroy(&piece->GetGameObject());
    RunFrames(30);
    EXPECT_EQ(truck->DropoffOn(), 0);
    EXPECT_TRUE(truck->allDropoffs[0]->attachedPile->AllPieces().empty());

    // The next piece goes to the first grinder.
    CleanableGroundPiece* next = Trash();
    EXPECT_TRUE(RunUntil([&] { return GrinderOf(*truck, next) == 0; }, 60));
}

TEST_F(VacuumTruckTest, ATruckWithoutGrindersLogsAndKeepsThePiece) {
    game::VaccumTruckInteractionController* truck = Truck(0);
    CleanableGroundPiece* piece = Trash();
    // The reference turns false once the piece is destroyed, so it can be tested where a raw
    // pointer could not.
    engine::Ref<CleanableGroundPiece> kept(piece);
    RunFrames(30);
    EXPECT_TRUE(kept);
    EXPECT_EQ(truck->DropoffOn(), 0);
    // Reported a single time, although the truck runs for 30 frames.
    EXPECT_EQ(log.CountContaining("has no grinders"), 1);
}

} // namespace
