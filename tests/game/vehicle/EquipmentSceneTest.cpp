/*
 * Plays the real level with its drop-off truck and trailer pad, buying both through the buttons of
 * their screens. Setup picks the level through the remote store, boots, waits for the world and
 * taps to start; the tests then place the vehicle on a pad and press the free button. The truck
 * test follows a load from the vehicle's cargo through the truck to the grinder and checks its
 * worth in cash, while the trailer test checks that the cart becomes one of the cargo's piles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/CollectableCash.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/DropoffTruckController.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/ui/BuyDropoffCanvas.h"
#include "game/ui/BuyTrailerCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/WorldFollowTrailerTrigger.h"
#include "tests/game/control/GameFixture.h"

namespace {

using engine::Vector3;

/// The first level played in Quarry Day 1 (the second level order), with its drop-off truck by the
/// grinder and its trailer pad.
class EquipmentSceneTest : public game_fixtures::GameTest {
protected:
    void SetUp() override {
        // The level order has to be in the remote store before Boot, so that the game starts with
        // it. The player and registry are looked up last because they belong to the loaded world.
        ArriveRemoteStore({{"I_LEVEL_ORDER", 1}});
        Boot();
        ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
        Tap(540.0f, 1500.0f);
        player = game::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        registry = game::UICanvasManager::Instance();
    }

    // Places the vehicle directly instead of steering it, then runs five frames so that pads and
    // triggers notice the new position.
    void DriveTo(Vector3 at) {
        player->GetTransform().SetPosition(at);
        RunFrames(5);
    }
    template <typename T>
    T* Find() const {
        return engine::Engine::Current()->FindObjectOfType<T>();
    }

    game::PlayerController* player = nullptr;
    game::UICanvasManager* registry = nullptr;
};

TEST_F(EquipmentSceneTest, TheLevelsTruckIsSoldOnItsPadAndHaulsTheCargoToTheGrinder) {
    auto* truck = Find<game::DropoffTruckController>();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(truck->grinder.Get(), nullptr);
    EXPECT_FALSE(truck->IsBought());
    auto* screen = registry->GetCanvasOfType<game::BuyDropoffCanvas>();
    ASSERT_NE(screen, nullptr);
    DriveTo(truck->GetTransform().Position());
    ASSERT_TRUE(screen->GetGameObject().ActiveSelf());
    screen->buyButtonFree->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(truck->IsBought());
    ASSERT_TRUE(RunUntil([truck] { return truck->CanCollect(); }, 300));
    game::PlayerResourceController* cargo = player->GetPlayerResourceController();
    // Five pieces worth 4 each give a load of 20, the sum expected at the grinder in the end.
    for (int i = 0; i < 5; ++i) {
        auto* piece = engine::GameObject::Create("Piece")->AddComponent<game::CollectablePiece>();
        piece->SetValue(4.0f);
        cargo->CollectPiece(piece, true, false);
    }
    DriveTo(truck->GetTransform().Position() + Vector3{0.0f, 0.0f, 0.5f});
    ASSERT_TRUE(RunUntil([cargo] { return !cargo->DoesHaveAnyDropoff(); }, 300));
    // Takes the vehicle off the truck once its cargo is handed over, then waits for the load to be
    // counted at the grinder as one drop-off.
    DriveTo({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([truck] { return truck->grinder->NumDropoff() == 1; }, 1200));
    // Once ground, the load is owed or lying as notes on the grinder's cash pile, to the coin.
    game::GrinderDropoff* grinder = truck->grinder.Get();
    ASSERT_NE(grinder->pile.Get(), nullptr);
    // Adds what the grinder still holds to the notes already on the pile. The split between them
    // depends on timing, but the sum does not: 12 held and 8 lying is 20 as well.
    const auto owed = [grinder] {
        float lying = 0.0f;
        for (const auto& note : grinder->pile->AllCash()) {
            lying += note->Value;
        }
        return grinder->CashValue() + lying;
    };
    // Pieces still on the attached pile are in neither part of the sum, so it is taken once that
    // pile is empty.
    ASSERT_TRUE(RunUntil([grinder] { return grinder->attachedPile->AllPieces().empty(); }, 1200));
    EXPECT_FLOAT_EQ(owed(), 20.0f);
    EXPECT_TRUE(RunUntil([truck] { return truck->CanCollect(); }, 300));
}

TEST_F(EquipmentSceneTest, TheTrailerPadSellsItsCartWhichJoinsTheCargo) {
    auto* pad = Find<game::WorldFollowTrailerTrigger>();
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(pad->followingCart.Get(), nullptr);
    auto* screen = registry->GetCanvasOfType<game::BuyTrailerCanvas>();
    ASSERT_NE(screen, nullptr);
    DriveTo(pad->GetTransform().Position());
    ASSERT_TRUE(screen->GetGameObject().ActiveSelf());
    screen->buyButtonFree->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game::WorldFollowTrailerTrigger::ActiveCart(), pad->followingCart.Get());
    const auto& piles = player->GetPlayerResourceController()->Piles();
    // Compares pile identity, so the cargo must hold the cart's own pile and not one that merely
    // looks like it.
    EXPECT_TRUE(std::any_of(piles.begin(), piles.end(), [pad](const auto& pile) {
        return pile.Get() == pad->followingCart->pile.Get();
    }));
    EXPECT_FALSE(pad->GetGameObject().ActiveSelf());
    RunFrames(10);
    // Accepts a closed screen or an open one that is unlocked; what must not remain after the sale
    // is a screen that locks the player in.
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf() && screen->IsLocked);
}

} // namespace
