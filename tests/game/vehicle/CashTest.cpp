/*
 * Follows cash from a pile to the player's currency: notes are spawned on slots, released,
 * collected and paid, and the counter reports the sum. Most tests compare the value lying on a
 * pile or the currency's total, because money must be neither lost nor paid twice however the
 * notes are split. Extra frames after a payment look for a late second one. Frame counts assume
 * about 60 frames a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/CollectableCash.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "tests/game/vehicle/CashFixture.h"

namespace {

using game::CashPile;
using game::CollectableCash;
using vehicle_fixtures::CashTest;

TEST_F(CashTest, NotesLandOnTheSlotsWithTheRemainderOnTheLastAndOverflowSpreadsWhenFull) {
    struct Case {
        int slots, lying, num;
        std::size_t notes;
        float last;
    };
    // With 5 slots, 8 notes of 10 become four: three of 10 and one of 50, together 80. With 10 of
    // 12 slots taken, 3 notes become two, worth 10 and 20.
    const Case cases[] = {
        {5, 0, 2, 2, 10.0f},    // room for all
        {5, 0, 8, 4, 50.0f},    // one note fewer than the slots; the last carries the rest
        {1, 0, 3, 1, 30.0f},    // a one-slot pile still gets a note with all of it
        {12, 10, 3, 12, 20.0f}, // spawning stops when the slots are filled
        {4, 0, 4, 3, 20.0f},
    };
    for (const Case& c : cases) {
        CashPile* pile = Pile(c.slots);
        // Notes laid one call at a time can take every slot, while one big call on an empty pile
        // leaves a slot free.
        for (int i = 0; i < c.lying; ++i) {
            pile->TrySpawnCash(1, {}, 10.0f, 0, true);
        }
        pile->TrySpawnCash(c.num, {}, 10.0f, 0, true);
        ASSERT_EQ(pile->AllCash().size(), c.notes) << c.slots << " slots";
        EXPECT_FLOAT_EQ(pile->AllCash().back()->Value, c.last);
        EXPECT_FLOAT_EQ(Lying(*pile), static_cast<float>(c.lying + c.num) * 10.0f);
        // Notes come from the pool, with their body.
        EXPECT_NE(pile->AllCash().back()->GetGameObject().GetComponent<engine::Rigidbody>(), nullptr);
    }
    CashPile* full = Pile(12);
    for (int i = 0; i < 12; ++i) {
        full->TrySpawnCash(1, {}, 10.0f, 0, true);
    }
    ASSERT_TRUE(full->IsFull());
    // No slot is free, so the 20 is shared by the 12 notes lying there. Each gains about 1.67, the
    // count stays 12 and the total goes from 120 to 140.
    full->TrySpawnCash(2, {}, 10.0f, 0, true);
    EXPECT_EQ(full->AllCash().size(), 12u);
    EXPECT_FLOAT_EQ(full->AllCash().front()->Value, 10.0f + 20.0f / 12.0f);
    EXPECT_FLOAT_EQ(Lying(*full), 140.0f);
}

TEST_F(CashTest, AReleasedNoteWaitsByItsDistanceThenJumpsToThePlayerAndPaysOnce) {
    struct Case {
        float distance;
        float delay;
    };
    // A nearer note waits less: 0.5 s at 3 units, 0.64 s at 4 and 1.25 s at 10.
    const Case cases[] = {{10.0f, 1.25f}, {3.0f, 0.5f}, {4.0f, 0.64f}};
    float expected = 0.0f;
    for (const Case& c : cases) {
        CashPile* pile = Pile(2, {c.distance, 0.0f, 0.0f});
        pile->TrySpawnCash(1, {c.distance, 0.0f, 0.0f}, 10.0f, 0, true);
        CollectableCash* note = pile->AllCash().front().Get();
        note->ActivateCollection(true);
        EXPECT_NEAR(note->MaxCollectionTimer(), c.delay, 1e-4f) << c.distance;
        EXPECT_TRUE(note->IsCollectable());
        // Stops about three frames short of the delay: 1.25 s is 75 frames, so 72 are run and the
        // note must still be waiting.
        RunFrames(static_cast<int>(c.delay * 60.0f) - 3);
        EXPECT_FALSE(note->IsCollected()) << c.distance;
        RunFrames(40); // the delay, then the jump
        EXPECT_TRUE(note->IsCollected());
        EXPECT_FALSE(note->GetGameObject().ActiveSelf()); // back in the pool
        // The currency is shared by the cases, so the expected sum grows by one note each time and
        // reaches 30.
        expected += 10.0f;
        EXPECT_FLOAT_EQ(cash.Value(), expected);
        EXPECT_FALSE(note->Collect(player, true)); // once only
    }
    // A released note that falls out of the world is collected rather than lost.
    CashPile* pile = Pile(2, {10.0f, 0.0f, 0.0f});
    pile->TrySpawnCash(1, {}, 7.0f, 0, true);
    CollectableCash* lost = pile->AllCash().front().Get();
    pile->ActivateAllCash();
    EXPECT_FALSE(lost->IsPendingCollection()); // it lay by its pile
    // Placed below the level by hand, the note is paid although the player never came near: 30
    // becomes 37.
    lost->GetTransform().SetPosition({10.0f, -6.0f, 0.0f});
    RunFrames(40);
    EXPECT_FLOAT_EQ(cash.Value(), expected + 7.0f);
}

TEST_F(CashTest, DrivingIntoThePileReleasesItsNotesAndTheCargoCollectsThem) {
    CashPile* pile = Pile(4, {6.0f, 0.0f, 0.0f});
    pile->TrySpawnCash(3, {6.0f, 1.0f, 0.0f}, 10.0f, 0, false);
    int released = 0;
    pile->OnCashActivated.Add([&released] { ++released; });
    RunFrames(90); // the fly-in ends
    ASSERT_EQ(pile->AllCash().size(), 3u);
    EXPECT_FLOAT_EQ(cash.Value(), 0.0f);
    // One unit from the pile's centre, near enough to set off the release. Nothing was paid while
    // the player stayed away.
    player->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([this] { return cash.Value() >= 30.0f; }, 300));
    // The event is raised once for the whole pile, not once per note.
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(pile->AllCash().empty());
    RunFrames(60);
    EXPECT_FLOAT_EQ(cash.Value(), 30.0f);
}

TEST_F(CashTest, ThePlayerOnThePadTakesTheNotesStraightAway) {
    CashPile* pile = Pile(4);
    auto* pad = engine::GameObject::Create("Pad")->AddComponent<game::WorldGroundPlayerTrigger>();
    pad->PlayerInZone = true;
    pile->playerTrigger = pad;
    pile->TrySpawnCash(4, {}, 10.0f, 0, false);
    // The pile is already empty when the spawn call returns, but the money arrives only after the
    // notes have reached the player.
    EXPECT_TRUE(pile->AllCash().empty());
    RunFrames(40);
    EXPECT_FLOAT_EQ(cash.Value(), 40.0f);
}

TEST_F(CashTest, NotesLeftAtTheWinArePaidOnceAsForgottenCash) {
    CashPile* pile = Pile(4);
    RunFrames(1);
    pile->TrySpawnCash(2, {}, 10.0f, 0, true);
    pile->ActivateAllCash(); // released, never reached: still owed
    pile->TrySpawnCash(2, {}, 6.0f, 0, true);
    // The pointers are taken before the win, so the notes can still be asked afterwards whether
    // they would pay again.
    std::vector<CollectableCash*> lying = Notes(*pile);
    manager->OnLevelWin.Invoke();
    // Two released notes of 10 and two lying notes of 6 make 32, credited within the win event
    // itself.
    EXPECT_FLOAT_EQ(cash.Value(), 32.0f);
    EXPECT_FALSE(pile->GetGameObject().ActiveSelf());
    for (CollectableCash* note : lying) {
        EXPECT_FALSE(note->Collect(player, true));
    }
    RunFrames(120);
    EXPECT_FLOAT_EQ(cash.Value(), 32.0f);
}

TEST_F(CashTest, TheCounterShowsTheTotalAndBurstsItOnceHalfASecondAfterTheLastAddition) {
    ASSERT_NE(addUp, nullptr);
    engine::GameObject* labelObject = engine::GameObject::Create("Label");
    auto* label = labelObject->AddComponent<engine::Text>();
    addUp->totalCashValue = label;
    addUp->Increment(10.0f);
    EXPECT_EQ(label->GetText(), "$10");
    RunFrames(15);
    addUp->Increment(15.5f);
    // The label drops the fraction of 25.5, while the currency keeps it and is credited at once,
    // before the burst.
    EXPECT_EQ(label->GetText(), "$25");
    EXPECT_FLOAT_EQ(cash.Value(), 25.5f);
    // 42 frames after the first addition but 27 after the second, so the half second must count
    // from the latest one. Six more frames pass it.
    RunFrames(27);
    EXPECT_TRUE(screens->bursts.empty());
    RunFrames(6);
    ASSERT_EQ(screens->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(screens->bursts.front(), 25.5f);
    // The burst is for show: the currency was credited at each addition, so a burst that also
    // credited would pay 25.5 twice.
    EXPECT_FALSE(screens->burstCredits);
    EXPECT_EQ(screens->burstSource, "Grinder");
    EXPECT_FLOAT_EQ(addUp->CurrentValue(), 0.0f);
    RunFrames(60);
    EXPECT_EQ(screens->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(cash.Value(), 25.5f);
}

} // namespace
