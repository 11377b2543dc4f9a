#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/CollectableCash.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "tests/support/EngineTest.h"

namespace {

using game::CashPile;
using game::CollectableCash;

class CashTest : public testing_support::EngineTest {
protected:
    CashTest() {
        cash.SaveString = "TestCash";
        auto* manager = engine::GameObject::Create("Currencies")->AddComponent<game::CurrencyManager>();
        manager->Cash = &cash;
        addUp = engine::GameObject::Create("AddUp")->AddComponent<game::CashAddUp>();
    }
    CashPile* Pile(int slots) {
        engine::GameObject* object = engine::GameObject::Create("CashPile");
        object->SetActive(false);
        auto* pile = object->AddComponent<CashPile>();
        for (int i = 0; i < slots; ++i) {
            pile->allCashPositions.emplace_back(&engine::GameObject::Create("Slot")->GetTransform());
        }
        object->SetActive(true);
        return pile;
    }
    /// A grinder whose grinding pile grinds at height 0, paying onto a cash pile or a counter.
    static game::GrinderDropoff* Grinder(CashPile* cashPile, game::CashAddUp* counter) {
        engine::GameObject* object = engine::GameObject::Create("Grinder");
        object->SetActive(false);
        auto* grinder = object->AddComponent<game::GrinderDropoff>();
        auto* grinding = engine::GameObject::Create("Grinding")->AddComponent<game::RubblePile>();
        grinding->collectionBaseTransform = &engine::GameObject::Create("Base")->GetTransform();
        grinder->attachedPile = grinding;
        grinder->pile = cashPile;
        grinder->cashAddUp = counter;
        object->SetActive(true);
        return grinder;
    }
    static float Lying(const CashPile& pile) {
        float sum = 0.0f;
        for (const auto& note : pile.AllCash()) {
            sum += note->Value;
        }
        return sum;
    }

    game::ScriptableCurrency cash;
    game::CashAddUp* addUp = nullptr;
};

TEST_F(CashTest, NotesLandOnTheSlotsWithTheRemainderOnTheLastAndOverflowSpreadsWhenFull) {
    struct Case {
        int slots, num;
        float value;
        std::size_t notes;
        float last;
    };
    const Case cases[] = {
        {5, 2, 10.0f, 2, 10.0f}, // room for all
        {5, 8, 10.0f, 4, 50.0f}, // one note fewer than the slots; the last carries the rest
        {1, 3, 10.0f, 1, 30.0f}, // a one-slot pile still gets a note with all of it
    };
    for (const Case& c : cases) {
        CashPile* pile = Pile(c.slots);
        pile->TrySpawnCash(c.num, {}, c.value, 0, true);
        ASSERT_EQ(pile->AllCash().size(), c.notes) << c.slots << " slots";
        EXPECT_FLOAT_EQ(pile->AllCash().back()->Value, c.last);
        EXPECT_FLOAT_EQ(Lying(*pile), static_cast<float>(c.num) * c.value);
    }
    CashPile* full = Pile(2);
    full->TrySpawnCash(1, {}, 5.0f, 0, true);
    full->TrySpawnCash(1, {}, 5.0f, 0, true);
    ASSERT_TRUE(full->IsFull());
    full->TrySpawnCash(3, {}, 7.0f, 0, true);
    EXPECT_EQ(full->AllCash().size(), 2u);
    EXPECT_FLOAT_EQ(Lying(*full), 31.0f);
}

TEST_F(CashTest, EveryNoteIsCreditedOnceCollectedOrPaidAtTheWin) {
    CashPile* pile = Pile(4);
    pile->TrySpawnCash(3, {}, 10.0f, 0, true);
    std::vector<CollectableCash*> released;
    for (const auto& note : pile->AllCash()) {
        released.push_back(note.Get());
    }
    pile->ActivateAllCash();
    EXPECT_TRUE(pile->AllCash().empty());
    for (CollectableCash* note : released) {
        EXPECT_TRUE(note->IsCollectable());
        EXPECT_TRUE(note->Collect(addUp));
        EXPECT_FALSE(note->Collect(addUp)); // once only
    }
    EXPECT_FLOAT_EQ(cash.Value(), 30.0f);
    EXPECT_FLOAT_EQ(addUp->CurrentValue(), 30.0f);
    RunFrames(25); // the burst waits half a second after the last addition
    EXPECT_FLOAT_EQ(addUp->CurrentValue(), 30.0f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(addUp->CurrentValue(), 0.0f);
    EXPECT_FLOAT_EQ(cash.Value(), 30.0f);

    pile->TrySpawnCash(2, {}, 6.0f, 0, true);
    pile->FullCashOut();
    EXPECT_FLOAT_EQ(cash.Value(), 42.0f);
    EXPECT_FALSE(pile->GetGameObject().ActiveSelf());
}

TEST_F(CashTest, AGrindPaysEveryDumpedPieceExactlyOnce) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* grinder = Grinder(Pile(6), nullptr);
    game::RubblePile* grinding = grinder->attachedPile.Get();
    auto* cargo = engine::GameObject::Create("Cargo")->AddComponent<game::RubblePile>();
    for (int i = 0; i < 30; ++i) {
        auto* piece = engine::GameObject::Create("Chunk")->AddComponent<game::CollectablePiece>();
        piece->SetValue(5.0f);
        cargo->CollectPiece(piece, true, false, true);
    }
    grinder->Dump(cargo, false);
    EXPECT_FLOAT_EQ(grinder->CashValue(), 150.0f);
    RunFrames(10);
    EXPECT_EQ(grinding->CurrentNumberPieces(), 11); // about one piece a frame
    // Notes pile up; those released are collected, the rest are paid at the win.
    float collected = 0.0f;
    for (int round = 0; round < 30; ++round) {
        RunFrames(6);
        if (round % 3 == 0) {
            std::vector<CollectableCash*> lying;
            for (const auto& note : grinder->pile->AllCash()) {
                lying.push_back(note.Get());
            }
            grinder->pile->ActivateAllCash();
            for (CollectableCash* note : lying) {
                collected += note->Value;
                note->Collect(addUp);
            }
        }
    }
    const float beforeWin = cash.Value();
    EXPECT_FLOAT_EQ(beforeWin, collected);
    manager->OnLevelWin.Invoke();
    EXPECT_FLOAT_EQ(cash.Value(), 150.0f);
    EXPECT_FLOAT_EQ(grinder->CashValue(), 0.0f);
}

TEST_F(CashTest, WithoutACashPileGroundPiecesGoStraightToTheCounter) {
    auto* grinder = Grinder(nullptr, addUp);
    game::RubblePile* grinding = grinder->attachedPile.Get();
    for (int i = 0; i < 4; ++i) {
        auto* piece = engine::GameObject::Create("Chunk")->AddComponent<game::CollectablePiece>();
        piece->SetValue(2.5f);
        grinder->CollectSinglePiece(piece);
    }
    RunFrames(240);
    EXPECT_TRUE(grinding->AllPieces().empty());
    EXPECT_FLOAT_EQ(cash.Value(), 10.0f);
    EXPECT_FLOAT_EQ(grinder->CashValue(), 0.0f);
}

} // namespace
