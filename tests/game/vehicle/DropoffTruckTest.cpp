/*
 * Covers the drop-off truck from purchase to payout. The fixture wires a grinder, a buy screen and
 * a road, and MakeTruck adds a truck that reads saved preferences as it starts, so a test must set
 * those first. Driving onto the pad opens the buy screen for an unbought truck and starts a run
 * for a bought one. The run tests follow the load from the vehicle to the truck, the grinder and
 * the currency, and expect the same total at the end.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/spline/Spline.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/DropoffTruckController.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/ui/BuyDropoffCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/PlayerResourceController.h"
#include "tests/game/vehicle/CashFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::BuyDropoffCanvas;
using game::DropoffTruckController;

constexpr Vector3 kPad{10.0f, 0.0f, 10.0f};
// Where DriveOff puts the player, about 28 units from the pad and well outside the truck's
// trigger.
constexpr Vector3 kTruckAway{-10.0f, 0.0f, 30.0f};

/// A level with the grinder paying straight to the player's counter, the drop-off buy screen in the
/// screen registry and a truck whose road runs from its pad to the grinder.
class DropoffTruckTest : public vehicle_fixtures::CashTest {
protected:
    DropoffTruckTest() {
        // No cash pile is given, so what is ground goes to the player's counter and no notes need
        // collecting.
        grinder = Grinder(nullptr);
        GameObject* registryObject = GameObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<game::UICanvasManager>();
        GameObject* screenObject = GameObject::Create("BuyDropoff");
        screenObject->GetTransform().SetParent(&registryObject->GetTransform(), false);
        screen = screenObject->AddComponent<BuyDropoffCanvas>();
        screen->exitObject = Child(screenObject, "Exit");
        screen->buyButtonFree = Child(screenObject, "Free");
        screen->buyButtonRV = Child(screenObject, "Video");
        screen->adButton = Child(screenObject, "VideoButton")->AddComponent<game::RewardedADButton>();
        // The reward event calls the screen's purchase by name, so a test can invoke the event to
        // act as a watched video.
        screen->adButton->OnADViewCompleted.Add({screen, "DoBuyThis", {}});
        // The screen is listed while the registry is inactive, so the registry wakes with it
        // already known.
        registry->allCanvases.emplace_back(screen);
        registryObject->SetActive(true);
        GameObject* roadObject = GameObject::Create("Road");
        road = roadObject->AddComponent<engine::Spline>();
        // The road starts exactly on the pad and ends at x -26, four units short of the grinder at
        // x -30.
        road->SetPoints({kPad, {0.0f, 0.0f, 5.0f}, {-26.0f, 0.0f, 0.0f}});
    }

    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform().SetParent(&parent->GetTransform(), false);
        return child;
    }

    // Everything is attached while the object is inactive. The saved unlock and any owned offer
    // count from the start, so both must be in place before this call. One frame then runs before
    // the truck is returned.
    DropoffTruckController* MakeTruck(game::ScriptableIAPGroup* offers = nullptr) {
        GameObject* object = GameObject::Create("Truck");
        object->SetActive(false);
        object->GetTransform().SetPosition(kPad);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // The trigger reaches 2 units from the pad's centre to each side, so a player placed on
        // the pad is inside it.
        box->SetSize({4.0f, 4.0f, 4.0f});
        object->AddComponent<game::WorldGroundPlayerTrigger>();
        auto* truck = object->AddComponent<DropoffTruckController>();
        truck->anim = object->AddComponent<engine::Animator>();
        truck->anim->SetController(engine::LoadAnimatorController("animators/DropoffTruck"));
        truck->movingTransform = &Child(object, "Body")->GetTransform();
        truck->pile = Child(object, "Load")->AddComponent<game::RubblePile>();
        truck->unlockThisCanvas = Child(object, "Sign");
        truck->followSpline = road;
        truck->grinder = grinder;
        truck->accelerationRate = 20.0f;
        truck->dropOffIAPs = offers;
        object->SetActive(true);
        RunFrames(1);
        return truck;
    }

    /// Loads the cargo with pieces of a value and answers their total.
    float LoadCargo(int pieces, float value) {
        for (int i = 0; i < pieces; ++i) {
            auto* piece = GameObject::Create("Piece")->AddComponent<game::CollectablePiece>();
            piece->SetValue(value);
            player->GetPlayerResourceController()->CollectPiece(piece, true, false);
        }
        // With values such as 2.5 the product is exact, so it can be compared with the summed
        // load: 8 pieces give 20, 40 give 100.
        return static_cast<float>(pieces) * value;
    }

    // The player is placed rather than driven, and the frames give the trigger time to notice.
    void DriveOnto() {
        player->GetTransform().SetPosition(kPad);
        RunFrames(5);
    }
    void DriveOff() {
        player->GetTransform().SetPosition(kTruckAway);
        RunFrames(30);
    }
    bool ScreenOpen() const { return screen->GetGameObject().ActiveSelf(); }
    bool Shown(const engine::Ref<GameObject>& object) const { return object->ActiveSelf(); }

    game::GrinderDropoff* grinder = nullptr;
    game::UICanvasManager* registry = nullptr;
    BuyDropoffCanvas* screen = nullptr;
    engine::Spline* road = nullptr;
};

TEST_F(DropoffTruckTest, TheFirstPurchaseIsFreeAndHoldsTheVehicleLaterOnesCostAVideo) {
    DropoffTruckController* truck = MakeTruck();
    EXPECT_FALSE(truck->IsBought());
    EXPECT_TRUE(truck->unlockThisCanvas->ActiveSelf());
    DriveOnto();
    ASSERT_TRUE(ScreenOpen());
    EXPECT_TRUE(Shown(screen->buyButtonFree));
    EXPECT_FALSE(Shown(screen->buyButtonRV));
    EXPECT_FALSE(Shown(screen->exitObject));
    // The free offer has no exit button and holds the vehicle, so buying is the way on. The video
    // offer further down does neither.
    EXPECT_TRUE(movement->IsStopped());
    screen->OnBuyButtonPressed();
    EXPECT_TRUE(truck->IsBought());
    EXPECT_FALSE(truck->unlockThisCanvas->ActiveSelf());
    EXPECT_FALSE(ScreenOpen());
    EXPECT_FALSE(movement->IsStopped());
    // Two records are kept: one that a first purchase was made, which outlives the level, and one
    // for this level's truck, which the win removes.
    EXPECT_EQ(engine::Prefs::GetInt(BuyDropoffCanvas::HasBoughtDropoffKey), 1);
    EXPECT_EQ(engine::Prefs::GetInt(DropoffTruckController::CartUnlockedKey), 1);
    // Driving onto a bought truck's pad opens nothing; the win forgets the level's truck.
    DriveOff();
    // The player had to leave first, since only a new entry onto the pad could open the screen
    // again.
    DriveOnto();
    EXPECT_FALSE(ScreenOpen());
    manager->OnLevelWin.Invoke();
    EXPECT_FALSE(engine::Prefs::HasKey(DropoffTruckController::CartUnlockedKey));

    // The next level's truck is sold for a video: only the video button, the exit shown, the vehicle free.
    DriveOff();
    GameObject::Destroy(&truck->GetGameObject());
    // The first-purchase record is set and the level's unlock is gone, so this truck starts
    // unbought and costs a video.
    DropoffTruckController* next = MakeTruck();
    EXPECT_FALSE(next->IsBought());
    DriveOnto();
    ASSERT_TRUE(ScreenOpen());
    EXPECT_FALSE(Shown(screen->buyButtonFree));
    EXPECT_TRUE(Shown(screen->buyButtonRV));
    EXPECT_TRUE(Shown(screen->exitObject));
    EXPECT_FALSE(movement->IsStopped());
    screen->OnBuyButtonPressed(); // no video ready: nothing bought
    EXPECT_FALSE(next->IsBought());
    // Pressing the button did not buy anything by itself; the purchase comes from the reward
    // event.
    screen->adButton->OnADViewCompleted.Invoke(); // the watched video's reward
    EXPECT_TRUE(next->IsBought());
    EXPECT_FALSE(ScreenOpen());
}

TEST_F(DropoffTruckTest, LeavingThePadClosesTheScreenAndAPurchaseWithoutATruckDoesNothing) {
    // No truck has opened the screen yet, so the purchase has no target and must not use up the
    // first-purchase record.
    screen->DoBuyThis();
    EXPECT_EQ(engine::Prefs::GetInt(BuyDropoffCanvas::HasBoughtDropoffKey), 0);
    DropoffTruckController* truck = MakeTruck();
    DriveOnto();
    ASSERT_TRUE(ScreenOpen());
    // Leaving has to lift the hold on the vehicle too, or closing the free offer this way would
    // leave the player stuck.
    DriveOff();
    EXPECT_FALSE(ScreenOpen());
    EXPECT_FALSE(movement->IsStopped());
    EXPECT_FALSE(truck->IsBought());
}

TEST_F(DropoffTruckTest, ItsOfferBuysTheTruckWhenGrantedAndInLaterLevelsWhileOwned) {
    game::ScriptableIAP offer;
    offer.IAPStatusString = "IAP_Dropoff";
    game::ScriptableIAPGroup offers;
    offers.AllIAPs = {&offer};
    DropoffTruckController* truck = MakeTruck(&offers);
    EXPECT_FALSE(truck->IsBought());
    // A status change to false must not count as a purchase; the same event with true does.
    offer.OnUnlockStatusChanged.Invoke(&offer, false);
    EXPECT_FALSE(truck->IsBought());
    offer.OnUnlockStatusChanged.Invoke(&offer, true);
    EXPECT_TRUE(truck->IsBought());
    // The win clears the level's unlock, so the next truck can be bought only through the owned
    // offer, whose saved status is set below.
    manager->OnLevelWin.Invoke();
    GameObject::Destroy(&truck->GetGameObject());
    RunFrames(1);
    engine::Prefs::SetInt(offer.IAPStatusString, 1);
    EXPECT_TRUE(MakeTruck(&offers)->IsBought());
}

TEST_F(DropoffTruckTest, TheTruckTakesTheCargoDrivesToTheGrinderAndComesBackWithEveryCoinCredited) {
    // Set before the truck is made, so it starts bought and the buy screen stays out of this test.
    engine::Prefs::SetInt(DropoffTruckController::CartUnlockedKey, 1);
    DropoffTruckController* truck = MakeTruck();
    ASSERT_TRUE(truck->IsBought());
    EXPECT_GT(truck->pile->TotalNumberCanHold(), 1000); // never refuses a piece of the cargo
    EXPECT_EQ(truck->movingTransform->Position(), kPad);
    // A bought truck is not ready at once: it first plays its arrival, and the clip's event lets
    // it collect.
    EXPECT_FALSE(truck->CanCollect());
    ASSERT_TRUE(RunUntil([truck] { return truck->CanCollect(); }, 120)); // the arrival clip's event
    const float cargo = LoadCargo(8, 2.5f);
    game::PlayerResourceController* resources = player->GetPlayerResourceController();
    ASSERT_TRUE(resources->DoesHaveAnyDropoff());
    DriveOnto();
    // Refusing to collect again shows that a run has begun; it lasts until the truck is back on
    // its pad.
    EXPECT_FALSE(truck->CanCollect());
    ASSERT_TRUE(RunUntil([&] { return !resources->DoesHaveAnyDropoff(); }, 120));
    DriveOff();
    // Past x -10 the truck is on its way but not at the grinder, so the whole load must still be
    // on it and no drop-off counted.
    ASSERT_TRUE(RunUntil([truck] { return truck->movingTransform->Position().x < -10.0f; }, 600));
    EXPECT_FLOAT_EQ(truck->pile->CurrentValue(), cargo);
    EXPECT_EQ(grinder->NumDropoff(), 0);
    ASSERT_TRUE(RunUntil([truck] { return truck->CanCollect(); }, 600));
    // The load counts as one drop-off, not one per piece.
    EXPECT_EQ(grinder->NumDropoff(), 1);
    EXPECT_EQ(truck->movingTransform->Position(), kPad);
    EXPECT_EQ(truck->pile->CurrentNumberPieces(), 0);
    ASSERT_TRUE(RunUntil([&] { return grinder->attachedPile->AllPieces().empty(); }, 1200));
    // The grinding pile being empty does not mean the last piece is paid, so more frames run
    // before the currency is compared with the 20 loaded.
    RunFrames(120);
    EXPECT_FLOAT_EQ(cash.Value(), cargo);
}

TEST_F(DropoffTruckTest, ARunEndsAndPaysTheWholeLoadWhenACargoPileIsSwitchedOffWhileItUnloads) {
    engine::Prefs::SetInt(DropoffTruckController::CartUnlockedKey, 1);
    DropoffTruckController* truck = MakeTruck();
    ASSERT_TRUE(RunUntil([truck] { return truck->CanCollect(); }, 120));
    // A trailer's pile beside the vehicle's own, as the cart adds it; the helicopter hides it in flight.
    GameObject* trailer = GameObject::Create("Trailer");
    auto* trailerPile = trailer->AddComponent<game::RubblePile>();
    game::PlayerResourceController* resources = player->GetPlayerResourceController();
    resources->AddPile(trailerPile);
    RunFrames(1);
    const float cargo = LoadCargo(40, 2.5f);
    // More than one piece must lie on the trailer, so that its dump is still going on when it is
    // switched off.
    ASSERT_GT(trailerPile->CurrentNumberPieces(), 1);
    DriveOnto();
    // The five frames of DriveOnto start the dump without ending it, which is the moment this test
    // needs.
    ASSERT_TRUE(trailerPile->IsDumping());
    trailer->SetActive(false);
    EXPECT_FALSE(trailerPile->IsDumping()) << "the rest of its dump went at once";
    // The run must not wait for a pile that can no longer report the end of its dump.
    ASSERT_TRUE(RunUntil([truck] { return truck->movingTransform->Position().x < -10.0f; }, 600))
        << "the truck drove off";
    // All 40 pieces, worth 100, are on the truck, including those that were still on the trailer
    // when it was hidden.
    EXPECT_FLOAT_EQ(truck->pile->CurrentValue(), cargo);
    ASSERT_TRUE(RunUntil([truck] { return truck->CanCollect(); }, 600));
    ASSERT_TRUE(RunUntil([&] { return grinder->attachedPile->AllPieces().empty(); }, 1200));
    RunFrames(120);
    EXPECT_FLOAT_EQ(cash.Value(), cargo);
}

} // namespace
