/*
 * Feeds cargo and loose building chunks into a grinder and checks that their value reaches the
 * player once. Pieces arrive by a direct dump, by the magnet, singly or by driving in; they pass
 * through the grinder's attached pile, where their value becomes CashValue, the amount still owed.
 * With a cash pile that debt turns into notes to pick up, and a level win pays what is left;
 * without one it goes straight to the player's counter. The work is spread over frames, so the
 * tests step or wait between an action and its check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/CollectableCash.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/WorldSpaceRubblePileCollectionSpotController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "tests/game/vehicle/CashFixture.h"

namespace {

using game::CollectablePiece;
using game::GrinderDropoff;
using game::RubblePile;
using vehicle_fixtures::CashTest;

class GrinderTest : public CashTest {
protected:
    CollectablePiece* Piece(float value) {
        auto* piece = engine::GameObject::Create("Piece")->AddComponent<CollectablePiece>();
        piece->SetValue(value);
        return piece;
    }
    // The load is worth pieces times value, so Loaded(30, 5.0f) carries 150; the expected totals
    // rest on that product.
    RubblePile* Loaded(int pieces, float value) {
        auto* pile = engine::GameObject::Create("Cargo")->AddComponent<RubblePile>();
        for (int i = 0; i < pieces; ++i) {
            pile->CollectPiece(Piece(value), true, false, true);
        }
        return pile;
    }
    game::PlayerResourceController& Cargo() { return *player->GetPlayerResourceController(); }
};

// The full sum is 30 pieces of 5 plus 8 chunks of 3, that is 150 + 24 = 174. Part of it is picked
// up as notes during the run, and the win must add exactly the rest, whether it is still owed or
// already lying as notes.
TEST_F(GrinderTest, AWholeGrindCreditsEveryPieceOnceWhetherCollectedMagnetPulledOrPaidAtTheWin) {
    GrinderDropoff* grinder = Grinder(Pile(6), 8);
    std::vector<game::FallingBuildingPiece*> loose;
    for (int i = 0; i < 10; ++i) {
        loose.push_back(LooseChunk(3.0f, {static_cast<float>(i) - 5.0f, 0.0f, 20.0f}));
    }
    RunFrames(1);
    grinder->Dump(Loaded(30, 5.0f), false); // 150
    grinder->MagnitizeAllPieces();          // 8 of the 10 chunks fit: 24
    RunFrames(10);
    EXPECT_EQ(grinder->attachedPile->CurrentNumberPieces(), 11); // about one piece a frame
    EXPECT_TRUE(player->GetPlayerVehicleMovementController()->IsStopped());
    float collected = 0.0f;
    for (int round = 0; round < 30; ++round) {
        RunFrames(6);
        if (round % 3 == 0) {
            // The notes are copied into a local list before ActivateAllCash, and Value is read
            // before Collect, so the sum does not depend on what either call does to the pile or
            // the note.
            std::vector<game::CollectableCash*> lying = Notes(*grinder->pile);
            grinder->pile->ActivateAllCash();
            for (game::CollectableCash* note : lying) {
                collected += note->Value;
                note->Collect(player, true);
            }
        }
    }
    EXPECT_FALSE(player->GetPlayerVehicleMovementController()->IsStopped());
    EXPECT_FALSE(grinder->IsMagnetizing());
    int left = 0;
    for (game::FallingBuildingPiece* chunk : loose) {
        left += chunk->Collected ? 0 : 1;
    }
    EXPECT_EQ(left, 2); // a full magnet pile leaves them loose
    EXPECT_FLOAT_EQ(cash.Value(), collected);
    manager->OnLevelWin.Invoke();
    EXPECT_FLOAT_EQ(cash.Value(), 174.0f);
    EXPECT_FLOAT_EQ(grinder->CashValue(), 0.0f);
    RunFrames(300); // nothing is paid twice
    EXPECT_FLOAT_EQ(cash.Value(), 174.0f);
}

// The size of a note depends on the debt: 25 is paid as 10, 10 and a last 5, while 5000 starts
// with notes of 20 and the other look. The table lists just the first notes; the sum check covers
// the rest.
TEST_F(GrinderTest, NotesGrowWithTheAmountOwedAndTheLastPaysTheRemainder) {
    struct Case {
        float owed;
        std::vector<float> firstSpawns; // note values after each of the first spawns, in order
        int look;
    };
    const Case cases[] = {
        {25.0f, {10.0f, 10.0f, 5.0f}, 0},
        {100.0f, {10.0f, 10.0f, 10.0f}, 0},
        {5000.0f, {20.0f, 20.0f, 20.0f, 20.0f, 20.0f}, 1}, // 250 pending: five notes in one go
    };
    for (const Case& c : cases) {
        GrinderDropoff* grinder = Grinder(Pile(12));
        RunFrames(1);
        grinder->IncrementCashValue(c.owed);
        // The wait is an assertion because the loop below indexes the notes by position. Several
        // can spawn at once, so there may be more than expected.
        ASSERT_TRUE(RunUntil([&] { return grinder->pile->AllCash().size() >= c.firstSpawns.size(); }, 600));
        const std::vector<game::CollectableCash*> notes = Notes(*grinder->pile);
        for (std::size_t i = 0; i < c.firstSpawns.size(); ++i) {
            EXPECT_FLOAT_EQ(notes[i]->Value, c.firstSpawns[i]) << c.owed << " note " << i;
            EXPECT_EQ(notes[i]->MoneyIndex(), c.look);
        }
        // Nothing collects the notes here, so once the debt is zero those on the pile must add up
        // to the full amount owed.
        ASSERT_TRUE(RunUntil([grinder] { return grinder->CashValue() <= 0.0f; }, 6000));
        EXPECT_FLOAT_EQ(Lying(*grinder->pile), c.owed);
    }
}

// With no pile to lay notes on, 4 pieces of 2.5 must arrive as 10 of cash without a pickup.
TEST_F(GrinderTest, WithoutACashPileGroundPiecesGoStraightToThePlayersCounter) {
    GrinderDropoff* grinder = Grinder(nullptr);
    RunFrames(1);
    for (int i = 0; i < 4; ++i) {
        grinder->CollectSinglePiece(Piece(2.5f));
    }
    RunFrames(240);
    EXPECT_TRUE(grinder->attachedPile->AllPieces().empty());
    EXPECT_FLOAT_EQ(cash.Value(), 10.0f);
    EXPECT_FLOAT_EQ(grinder->CashValue(), 0.0f);
    EXPECT_FALSE(screens->bursts.empty()); // the counter showed it
}

TEST_F(GrinderTest, TheMagnetSkipsChunksItMayNotTakeAndHoldsTheVehicleWhileItRuns) {
    GrinderDropoff* grinder = Grinder(nullptr, 2);
    auto* camera = engine::GameObject::Create("MagnetCamera")->AddComponent<engine::VirtualCamera>();
    // Switched off first, so that the later check proves the magnet turned the camera on.
    camera->GetGameObject().SetActive(false);
    grinder->magnetCamera = camera;
    game::FallingBuildingPiece* landing = LooseChunk(1.0f, {0, 0, 20});
    landing->DestroyOnLanding = true;
    game::FallingBuildingPiece* standing = LooseChunk(1.0f, {1, 0, 20});
    standing->IsGrounded = false; // still part of its structure
    game::FallingBuildingPiece* taken = LooseChunk(1.0f, {2, 0, 20});
    // Already marked as collected, so its flag cannot show whether the magnet skipped it; the
    // count of 2, with free[1] and free[2] collected, shows that.
    taken->Collected = true;
    std::vector<game::FallingBuildingPiece*> free = {
        LooseChunk(1.0f, {3, 0, 20}), LooseChunk(1.0f, {4, 0, 20}), LooseChunk(1.0f, {5, 0, 20})};
    grinder->MagnitizeAllPieces();
    EXPECT_TRUE(camera->GetGameObject().ActiveSelf());
    EXPECT_TRUE(player->GetPlayerVehicleMovementController()->IsStopped());
    RunFrames(40);
    EXPECT_EQ(grinder->magnetPile->CurrentNumberPieces(), 2);
    EXPECT_FALSE(landing->Collected);
    EXPECT_FALSE(standing->Collected);
    EXPECT_FALSE(free.front()->Collected); // the pile was full when its turn came
    EXPECT_TRUE(free[1]->Collected && free[2]->Collected);
    RunFrames(60);
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->GetPlayerVehicleMovementController()->IsStopped());
    // Without a cash pile the pulled chunks are ground into the player's counter.
    ASSERT_TRUE(RunUntil([grinder] { return grinder->attachedPile->AllPieces().empty(); }, 600));
    EXPECT_FLOAT_EQ(cash.Value(), 2.0f);
}

// The visits carry 5, 0, 4 and 3 pieces. The empty one does not count as a dump, so NumDropoff
// reads 1, 1, 2, 3; the cart hint starts on the second real dump and not again on the third.
TEST_F(GrinderTest, DrivingIntoTheGrinderDumpsTheCargoAndTheSecondDumpStartsTheCartHint) {
    engine::GameObject* made =
        engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/Grinder"));
    auto* grinder = made->GetComponent<GrinderDropoff>();
    ASSERT_NE(grinder, nullptr);
    ASSERT_NE(grinder->pile.Get(), nullptr);
    ASSERT_NE(grinder->magnetPile.Get(), nullptr);
    EXPECT_EQ(grinder->pile->AllCash().size(), 0u);
    made->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    RunFrames(1);
    grinder->SetIsTutorialActive(true);
    int completed = 0;
    grinder->OnTutorialCompleted().Add([&completed, grinder](game::ITutorialReceiver*) {
        ++completed;
        grinder->SetIsTutorialActive(false); // as the arrow does once its step is done
    });
    const game::PlayerTutorialController* tutorial = player->GetPlayerTutorialController();
    ASSERT_EQ(tutorial->Grinders().size(), 1u);
    const struct {
        int pieces;
        int dumps;
        int hints;
    } visits[] = {{5, 1, 0}, {0, 1, 0}, {4, 2, 1}, {3, 3, 1}};
    for (const auto& visit : visits) {
        for (int i = 0; i < visit.pieces; ++i) {
            Cargo().CollectPiece(Piece(2.0f), true, false);
        }
        RunFrames(40);
        player->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
        RunFrames(60);
        EXPECT_EQ(Cargo().CurrentNumberPieces(), 0);
        EXPECT_EQ(grinder->NumDropoff(), visit.dumps) << visit.pieces << " pieces";
        EXPECT_EQ(tutorial->CartTutorialStarts(), visit.hints);
        // Driving away makes the next return a new arrival; otherwise the vehicle would already
        // stand in the grinder while the next pieces are loaded.
        player->GetTransform().SetPosition({});
        RunFrames(5);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(grinder->IsTutorialCompleted());
    // The 12 pieces come out as notes: taken by the vehicle waiting in the grinder, released on the
    // ground or lying on the pile; the win pays what is left.
    ASSERT_TRUE(RunUntil([grinder] { return grinder->CashValue() <= 0.0f; }, 600));
    manager->OnLevelWin.Invoke();
    RunFrames(60);
    EXPECT_FLOAT_EQ(cash.Value(), 24.0f);
}

TEST_F(GrinderTest, TheCargoShowsItsFullBannerAndLoadsAWorldPileAtMostEveryHalfSecond) {
    ASSERT_GT(Cargo().PileCount(), 0);
    while (Cargo().CanCollectAnotherPiece()) {
        Cargo().CollectPiece(Piece(1.0f), false, false);
    }
    ASSERT_FALSE(screens->fullStatus.empty());
    EXPECT_TRUE(screens->fullStatus.back());
    GrinderDropoff* grinder = Grinder(nullptr);
    RunFrames(1);
    // The cargo has to be emptied for the second half: a full vehicle has no room for the world
    // pile, and the later count of 5 assumes a start from zero.
    for (const engine::Ref<RubblePile>& pile : Cargo().Piles()) {
        grinder->Dump(pile.Get(), true);
    }
    EXPECT_FALSE(screens->fullStatus.back());
    // A world pile on a spot the vehicle stands on.
    RubblePile* world = Loaded(5, 1.0f);
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    spot->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    spot->GetComponent<engine::BoxCollider>()->SetSize({4.0f, 4.0f, 4.0f});
    spot->AddComponent<game::WorldSpaceRubblePileCollectionSpotController>()->pile = world;
    RunFrames(3);
    EXPECT_TRUE(world->AllPieces().empty());
    EXPECT_EQ(Cargo().CurrentNumberPieces(), 5);
    // At 60 frames per second half a second is 30 frames. The first load fell within the 3 frames
    // above, so after 20 more at most 23 have passed and the piece stays; after 40 the wait is
    // over and it goes.
    world->CollectPiece(Piece(1.0f), true, false, true);
    RunFrames(20); // within the half second: the spot waits
    EXPECT_EQ(world->CurrentNumberPieces(), 1);
    RunFrames(20);
    EXPECT_EQ(world->CurrentNumberPieces(), 0);
}

} // namespace
