/*
 * Exercises the piles that hold collected pieces and the controller that spreads pieces over them.
 * Pile, Piece and Fill build the objects; the tests then collect, transfer, dump or grind and
 * compare counts, values and reported events. Capacity is worked out from a table, an upgrade
 * level and a multiplier, while value is summed separately from the pieces. Most results can be
 * read right after the call, but dumping and grinding need frames to pass. The controller tests
 * add piles to a PlayerResourceController and check turn order, fullness and powerup multipliers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/RubblePile.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/support/EngineTest.h"

namespace {

using game::CollectablePiece;
using game::RubblePile;

class CargoTest : public testing_support::EngineTest {
protected:
    /// A pile set up before it wakes: override table, upgrade (or none), unlimited.
    RubblePile* Pile(std::vector<int> overrideCapacity = {}, game::ScriptableUpgrade* upgrade = nullptr,
                     bool unlimited = false) {
        engine::GameObject* object = engine::GameObject::Create("Pile");
        object->SetActive(false);
        auto* pile = object->AddComponent<RubblePile>();
        pile->overrideCapacity = std::move(overrideCapacity);
        pile->capacityUpgrade = upgrade;
        pile->hasUnlimitedCapactiy = unlimited;
        // Attached before the pile wakes, so a capacity reported on waking is recorded as well.
        // Piles share the one vector, so a test clears it just before the call it wants to
        // measure.
        pile->OnMaxValueChanged.Add([this](int capacity) { capacities.push_back(capacity); });
        object->SetActive(true);
        return pile;
    }
    CollectablePiece* Piece(float value = 1.0f) {
        auto* piece = engine::GameObject::Create("Chunk")->AddComponent<CollectablePiece>();
        piece->SetValue(value);
        return piece;
    }
    void Fill(RubblePile* pile, int count, float value = 1.0f) {
        for (int i = 0; i < count; ++i) {
            // The pieces are forced in, so a count above the pile's capacity would still be added
            // in full.
            pile->CollectPiece(Piece(value), true, false);
        }
    }

    std::vector<int> capacities;
    game::ScriptableUpgrade upgrade;
};

TEST_F(CargoTest, CapacityFollowsTheTableTheOverrideAndTheUpgrade) {
    struct Case {
        std::vector<int> overrideCapacity;
        int level;
        int capacity;
    };
    // Without an override the level picks from the built-in table: 80 at level 0, 110 at level 3.
    // The override {50, 60} answers for levels 0 and 1; level 2 lies past its end and gives 75,
    // not a repeat of 60.
    const Case cases[] = {
        {{}, 0, 80},  {{}, 3, 110},      {{}, 5, 125},      {{}, 6, 180},
        {{}, 7, 185}, {{50, 60}, 0, 50}, {{50, 60}, 1, 60}, {{50, 60}, 2, 75},
    };
    upgrade.UpgradeString = "CargoLevel";
    for (const Case& c : cases) {
        engine::Prefs::SetInt("CargoLevel", c.level);
        // The level comes from the preference named by UpgradeString. A new upgrade for each case
        // starts from the value just stored, with nothing carried over from the case before.
        game::ScriptableUpgrade fresh;
        fresh.UpgradeString = "CargoLevel";
        EXPECT_EQ(Pile(c.overrideCapacity, &fresh)->TotalNumberCanHold(), c.capacity)
            << "level " << c.level << " override " << c.overrideCapacity.size();
    }
    // Without an upgrade: the first entry.
    EXPECT_EQ(Pile()->TotalNumberCanHold(), 80);
    EXPECT_EQ(Pile({12})->TotalNumberCanHold(), 12);
    // An unlimited pile reports the largest 32-bit int instead of a table entry.
    EXPECT_EQ(Pile({}, nullptr, true)->TotalNumberCanHold(), 2147483647);
}

TEST_F(CargoTest, TheUpgradeAndTheMultiplierRecomputeTheCapacity) {
    upgrade.UpgradeString = "CargoLevel";
    RubblePile* pile = Pile({}, &upgrade);
    capacities.clear();
    // The preference is set further down, so the 110 comes from the level 3 carried by the event.
    upgrade.OnLevelChanged.Invoke(&upgrade, 3);
    EXPECT_EQ(pile->TotalNumberCanHold(), 110);
    engine::Prefs::SetInt("CargoLevel", 3);
    game::ScriptableUpgrade levelThree;
    levelThree.UpgradeString = "CargoLevel";
    RubblePile* multiplied = Pile({}, &levelThree);
    capacities.clear();
    multiplied->SetCapacityMultiplier(1.35f);
    EXPECT_EQ(multiplied->TotalNumberCanHold(), 149); // ceiling of 148.5
    // One SetCapacityMultiplier call reports twice: first the base capacity of 110, then the
    // multiplied and rounded 149. A listener therefore sees the lower number for a moment.
    EXPECT_EQ(capacities, (std::vector<int>{110, 149}));

    // An unlimited pile ignores the multiplier; one without an upgrade keeps its capacity.
    RubblePile* unlimited = Pile({}, nullptr, true);
    unlimited->SetCapacityMultiplier(2.0f);
    EXPECT_EQ(unlimited->TotalNumberCanHold(), 2147483647);
    RubblePile* plain = Pile({20});
    plain->SetCapacityMultiplier(2.0f);
    EXPECT_EQ(plain->TotalNumberCanHold(), 20);
}

TEST_F(CargoTest, APileCountsValuesRefusesWhenFullAndHandsPiecesOn) {
    RubblePile* pile = Pile({3});
    std::vector<int> counts;
    pile->OnValueChanged.Add([&counts](int count) { counts.push_back(count); });
    for (int i = 0; i < 3; ++i) {
        // Capacity counts pieces, not value: three pieces worth 2 each fill a pile of 3, although
        // their value is 6.
        EXPECT_TRUE(pile->CollectPiece(Piece(2.0f), false, false));
    }
    EXPECT_FALSE(pile->CollectPiece(Piece(), false, false));
    EXPECT_TRUE(pile->CollectPiece(Piece(4.0f), true, false)); // forced: over capacity
    EXPECT_EQ(pile->CurrentNumberPieces(), 4);
    // Three pieces of 2 and the forced one of 4 make 10. The refused piece adds nothing here and
    // sends no count, so the list below runs from 1 to 4 without a repeat.
    EXPECT_FLOAT_EQ(pile->CurrentValue(), 10.0f);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));

    CollectablePiece* top = nullptr;
    // The last piece in comes out first, which is the forced one worth 4, leaving 6.
    ASSERT_TRUE(pile->TryTakeTopPiece(top));
    EXPECT_FLOAT_EQ(top->Value(), 4.0f);
    EXPECT_FLOAT_EQ(pile->CurrentValue(), 6.0f);

    // A transfer fills the first target, then the second; leftovers stay.
    RubblePile* first = Pile({1});
    RubblePile* second = Pile({1});
    // Three pieces remain at this point. Each target takes one and is full, and the third stays
    // behind with its value of 2; unlike a dump, a transfer does not overfill.
    pile->TransferToPiles({first, second});
    EXPECT_EQ(first->CurrentNumberPieces(), 1);
    EXPECT_EQ(second->CurrentNumberPieces(), 1);
    EXPECT_EQ(pile->CurrentNumberPieces(), 1);
    EXPECT_FLOAT_EQ(pile->CurrentValue(), 2.0f);

    RubblePile* empty = Pile();
    EXPECT_FALSE(empty->TryTakeTopPiece(top));
    // The pointer still held the piece taken earlier, so this shows that a failed take resets it
    // to null.
    EXPECT_EQ(top, nullptr);
}

TEST_F(CargoTest, ADumpMovesOnePieceAFrameAndStrandsNoneInAFullTarget) {
    RubblePile* pile = Pile({10});
    Fill(pile, 5, 3.0f);
    RubblePile* target = Pile({2});
    // The call returns the whole value, 5 × 3 = 15, and empties the pile's count and value at
    // once, while the pieces themselves travel over the following frames. Code that must wait for
    // them has to ask IsDumping.
    EXPECT_FLOAT_EQ(pile->Dump(target, false), 15.0f);
    EXPECT_EQ(pile->CurrentNumberPieces(), 0);
    EXPECT_FLOAT_EQ(pile->CurrentValue(), 0.0f);
    EXPECT_TRUE(pile->IsDumping());
    EXPECT_EQ(target->CurrentNumberPieces(), 1); // the top moves inside the call
    RunFrames(1);
    EXPECT_EQ(target->CurrentNumberPieces(), 2);
    // Three pieces are still on their way, so five frames are enough to deliver them and end the
    // dump.
    RunFrames(5);
    EXPECT_FALSE(pile->IsDumping());
    // A full target still takes every piece: none is left on the vehicle counted nowhere.
    EXPECT_EQ(target->CurrentNumberPieces(), 5);
    EXPECT_FLOAT_EQ(target->CurrentValue(), 15.0f);

    RubblePile* none = Pile();
    // Dumping an empty pile returns 0 and starts nothing, so there is no dump to wait for.
    EXPECT_FLOAT_EQ(none->Dump(target, false), 0.0f);
    EXPECT_FALSE(none->IsDumping());
    Fill(none, 3);
    // With true as the second argument the three pieces move inside the call: the target goes from
    // 5 to 8 without a frame being run.
    none->Dump(target, true);
    EXPECT_EQ(target->CurrentNumberPieces(), 8);
}

TEST_F(CargoTest, GrindingRemovesThePiecesAtOrBelowAHeight) {
    RubblePile* pile = Pile();
    Fill(pile, 4, 2.5f);
    // Pieces still jumping in stay.
    EXPECT_FLOAT_EQ(pile->DestroyPiecesBelowPosition(1e30f), 0.0f);
    // Gives the pieces time to land. The same height of 1e30 that removed nothing before then
    // takes the four of them and returns their value, 4 × 2.5 = 10, not their number.
    RunFrames(40);
    EXPECT_FLOAT_EQ(pile->DestroyPiecesBelowPosition(-1000.0f), 0.0f);
    EXPECT_FLOAT_EQ(pile->DestroyPiecesBelowPosition(1e30f), 10.0f);
    EXPECT_EQ(pile->CurrentNumberPieces(), 0);
    EXPECT_TRUE(pile->AllPieces().empty());
}

class CargoControllerTest : public CargoTest {
protected:
    CargoControllerTest() {
        cargo = engine::GameObject::Create("Player")->AddComponent<game::PlayerResourceController>();
        // Records changes of the full status, not one entry per piece: filling two piles with five
        // pieces leaves a single true.
        cargo->OnFullStatusChanged.Add([this](bool full) { fullChanges.push_back(full); });
    }
    game::PlayerResourceController* cargo = nullptr;
    std::vector<bool> fullChanges;
};

TEST_F(CargoControllerTest, PiecesGoRoundTheUsablePilesAndAFullPilePassesItsTurn) {
    RubblePile* a = Pile({2});
    RubblePile* b = Pile({3});
    cargo->AddPile(a);
    cargo->AddPile(b);
    cargo->AddPile(a); // registered once
    EXPECT_EQ(cargo->PileCount(), 2);
    cargo->CollectPiece(Piece(), false, false);
    cargo->CollectPiece(Piece(), false, false);
    EXPECT_EQ(a->CurrentNumberPieces(), 1);
    EXPECT_EQ(b->CurrentNumberPieces(), 1);
    // The first four pieces alternate and leave two in each pile. The fifth falls to a, which is
    // full at 2, so b takes it and reaches its own limit of 3.
    cargo->CollectPiece(Piece(), false, false);
    cargo->CollectPiece(Piece(), false, false);
    cargo->CollectPiece(Piece(), false, false); // a is full: its turn goes to b
    EXPECT_EQ(a->CurrentNumberPieces(), 2);
    EXPECT_EQ(b->CurrentNumberPieces(), 3);
    EXPECT_TRUE(cargo->IsFull());
    EXPECT_EQ(fullChanges, (std::vector<bool>{true}));
    EXPECT_EQ(cargo->CurrentNumberPieces(), 5);
    EXPECT_FALSE(cargo->CanCollectAnotherPiece());
    // An unforced piece is turned away once the cargo is full, so the total stays at 5; the forced
    // one after it goes over the limit.
    cargo->CollectPiece(Piece(), false, false);
    EXPECT_EQ(cargo->CurrentNumberPieces(), 5);
    cargo->CollectPiece(Piece(), true, false); // forced: the pile at the index
    EXPECT_EQ(cargo->CurrentNumberPieces(), 6);

    // Switched-off piles are skipped; with all off nothing is taken and the cargo counts as full.
    a->GetGameObject().SetActive(false);
    b->GetGameObject().SetActive(false);
    // Forcing overrides a full pile but not a switched-off one, so the two piles still hold six
    // pieces between them.
    cargo->CollectPiece(Piece(), true, false);
    EXPECT_EQ(a->AllPieces().size() + b->AllPieces().size(), 6u);
    EXPECT_FALSE(cargo->DoesHaveAnyDropoff());
}

TEST_F(CargoControllerTest, CapacityPowerupsMultiplyEveryPileIncludingLaterOnes) {
    game::ScriptablePowerup day, timed, forever, forever2;
    cargo->capacityDayPowerup = &day;
    cargo->capacityPowerup = &timed;
    cargo->capacityPowerupForever = &forever;
    cargo->capacityPowerupForever2 = &forever2;
    struct Case {
        bool day, timed, forever, forever2;
        float multiplier;
    };
    // The bonuses are added to 1 and not multiplied together: switching the timed one on raises
    // 1.85 to 2.85, where doubling would give 3.7.
    const Case cases[] = {{false, false, false, false, 1.0f},
                          {true, false, true, true, 1.85f},
                          {true, true, true, true, 2.85f}};
    for (const Case& c : cases) {
        day.Active = c.day;
        timed.Active = c.timed;
        forever.Active = c.forever;
        forever2.Active = c.forever2;
        EXPECT_FLOAT_EQ(cargo->CapacityMultiplier(), c.multiplier);
    }
    forever.Active = true;
    day.Active = timed.Active = forever2.Active = false;
    RunFrames(1); // Start
    // The trailer needs an upgrade, since a pile without one ignores the multiplier. It joins
    // after Start, so its 50 shows that AddPile applies the multiplier in force.
    upgrade.UpgradeString = "TrailerLevel";
    RubblePile* trailer = Pile({40}, &upgrade);
    cargo->AddPile(trailer);
    EXPECT_EQ(trailer->TotalNumberCanHold(), 50); // 40 × 1.25
    timed.Active = true;
    // Active is a plain field, so the event is raised by hand to make the cargo recompute. The new
    // capacity starts from the base of 40 again; building on the current 50 would give more than
    // 90.
    timed.OnActiveStatusChanged.Invoke(true, &timed);
    EXPECT_EQ(trailer->TotalNumberCanHold(), 90); // 40 × 2.25
}

} // namespace
