/*
 * Plays out the life of a trailer cart: bought at a pad, brought back from Prefs or from an owned
 * offer, following the player, and forgotten when the level is won. The constructor readies the
 * buy screen and the cargo's powerup, and MakePad then builds a pad with its cart and runs a frame
 * in which the pad settles its state. What a test stores in Prefs must therefore be there before
 * MakePad. The pads share one active cart, so a purchase at one of them changes the others too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/RubblePile.h"
#include "game/ui/BuyTrailerCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/FollowingCartController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/WorldFollowTrailerTrigger.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::BuyTrailerCanvas;
using game::FollowingCartController;
using game::WorldFollowTrailerTrigger;

/// Trailer pads with their carts (a pile of 40 pieces each) and the trailer buy screen; the cargo
/// carries a permanent capacity powerup of 1.25, which the carts' piles follow through their upgrade.
class TrailerCartTest : public vehicle_fixtures::VehicleTest {
protected:
    TrailerCartTest() {
        forever.Active = true;
        trailerLevel.UpgradeString = "TrailerLevel";
        player->GetPlayerResourceController()->capacityPowerupForever = &forever;
        GameObject* registryObject = GameObject::Create("Registry");
        // Kept inactive until the buy screen is in the list, so the registry does not wake with an
        // empty one.
        registryObject->SetActive(false);
        auto* registry = registryObject->AddComponent<game::UICanvasManager>();
        GameObject* screenObject = GameObject::Create("BuyTrailer");
        screenObject->GetTransform().SetParent(&registryObject->GetTransform(), false);
        screen = screenObject->AddComponent<BuyTrailerCanvas>();
        screen->exitObject = GameObject::Create("Exit");
        screen->buyButtonFree = GameObject::Create("Free");
        screen->buyButtonRV = GameObject::Create("Video");
        registry->allCanvases.emplace_back(screen);
        registryObject->SetActive(true);
    }

    // Builds cart, pile and pad inactive and switches each on once its fields are set, so none
    // wakes half wired. The cart goes active before the pad, whose start may activate or hide it.
    // The closing frame runs that start, so the pad returned may already be bought and its cart
    // following.
    WorldFollowTrailerTrigger* MakePad(Vector3 at, game::ScriptableIAPGroup* offers = nullptr) {
        GameObject* cartObject = GameObject::Create("Cart");
        cartObject->SetActive(false);
        // Four metres beyond the pad's centre, outside its trigger box, which reaches 2 metres
        // each way.
        cartObject->GetTransform().SetPosition(at + Vector3{0.0f, 0.0f, 4.0f});
        auto* cart = cartObject->AddComponent<FollowingCartController>();
        // Inside 3 metres the cart backs off, from 3 to 5 it rests, and beyond 5 it follows.
        cart->followRadius = 3.0f;
        cart->followRadiusSafeZone = 5.0f;
        GameObject* pileObject = GameObject::Create("CartPile");
        pileObject->SetActive(false);
        auto* pile = pileObject->AddComponent<game::RubblePile>();
        // One entry, for the only level the tests use; the powerup of 1.25 is applied on top of
        // it.
        pile->overrideCapacity = {kCartCapacity};
        pile->capacityUpgrade = &trailerLevel;
        pileObject->SetActive(true);
        cart->pile = pile;
        GameObject* display = GameObject::Create("Display");
        display->GetTransform().SetParent(&cartObject->GetTransform(), false);
        cart->parentAnim = display->AddComponent<engine::Animator>();
        cart->parentAnim->SetController(engine::LoadAnimatorController("animators/FollowingCartDisplay"));
        GameObject* padObject = GameObject::Create("Pad");
        padObject->SetActive(false);
        padObject->GetTransform().SetPosition(at);
        auto* box = padObject->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4.0f, 4.0f, 4.0f});
        auto* pad = padObject->AddComponent<WorldFollowTrailerTrigger>();
        pad->followingCart = cart;
        pad->trailerIAPs = offers;
        pad->groundDisplayObject = GameObject::Create("Marking");
        cartObject->SetActive(true);
        padObject->SetActive(true);
        RunFrames(1);
        return pad;
    }

    // Places the vehicle there in one jump; the five frames give the triggers time to notice that
    // it entered or left.
    void DriveTo(Vector3 at) {
        player->GetTransform().SetPosition(at);
        RunFrames(5);
    }
    bool ScreenOpen() const { return screen->GetGameObject().ActiveSelf(); }
    // Looks for this very pile, by address, so another pile of the same size does not count.
    bool InCargo(const game::RubblePile* pile) const {
        const auto& piles = player->GetPlayerResourceController()->Piles();
        return std::any_of(piles.begin(), piles.end(), [pile](const auto& p) { return p.Get() == pile; });
    }

    static constexpr int kCartCapacity = 40;
    // The pads are 20 metres apart and kAway is 30 metres back from their row, so the vehicle is
    // never on two pads at once and at kAway is on none.
    static constexpr Vector3 kPadA{10.0f, 0.0f, 10.0f};
    static constexpr Vector3 kPadB{-10.0f, 0.0f, 10.0f};
    static constexpr Vector3 kAway{0.0f, 0.0f, -20.0f};
    game::ScriptablePowerup forever;
    game::ScriptableUpgrade trailerLevel;
    BuyTrailerCanvas* screen = nullptr;
};

TEST_F(TrailerCartTest, BuyingAtOnePadGrantsItsCartToTheCargoAndRetiresEveryPad) {
    WorldFollowTrailerTrigger* a = MakePad(kPadA);
    WorldFollowTrailerTrigger* b = MakePad(kPadB);
    FollowingCartController* cartA = a->followingCart.Get();
    FollowingCartController* cartB = b->followingCart.Get();
    // Level 0 before the cart tutorial: the carts' looks stay hidden.
    EXPECT_FALSE(cartA->parentAnim->GetGameObject().ActiveSelf());
    DriveTo(kPadA);
    ASSERT_TRUE(ScreenOpen());
    // Locked because no trailer has been bought yet; the purchase below unlocks the screen.
    EXPECT_TRUE(screen->IsLocked);
    DriveTo(kAway); // the first, free purchase cannot be left
    EXPECT_TRUE(ScreenOpen());
    // The vehicle is held as long as the screen is open, and let go by the purchase.
    EXPECT_TRUE(movement->IsStopped());
    screen->OnBuyButtonPressed();
    EXPECT_FALSE(ScreenOpen());
    EXPECT_FALSE(screen->IsLocked);
    EXPECT_FALSE(movement->IsStopped());
    // The purchase stores two keys. The second is the one a pad reads at its start to bring the
    // cart back, and a level win deletes it.
    EXPECT_EQ(engine::Prefs::GetInt(BuyTrailerCanvas::HasBoughtTrailerKey), 1);
    EXPECT_EQ(engine::Prefs::GetInt(WorldFollowTrailerTrigger::FollowTrailerKey), 1);
    EXPECT_EQ(WorldFollowTrailerTrigger::ActiveCart(), cartA);
    EXPECT_TRUE(cartA->IsTutorialCompleted());
    // The cart's pile is cargo, sized with the multiplier in force.
    EXPECT_TRUE(InCargo(cartA->pile.Get()));
    EXPECT_EQ(cartA->pile->TotalNumberCanHold(), 50); // 40 × 1.25
    // Both pads and markings hidden; only the other pad's cart with them.
    for (WorldFollowTrailerTrigger* pad : {a, b}) {
        // The pad that sold the cart and the one that did not end in the same state.
        EXPECT_TRUE(pad->IsBought());
        EXPECT_FALSE(pad->GetGameObject().ActiveSelf());
        EXPECT_FALSE(pad->groundDisplayObject->ActiveSelf());
    }
    EXPECT_TRUE(cartA->GetGameObject().ActiveSelf());
    EXPECT_FALSE(cartB->GetGameObject().ActiveSelf());
    // The cart hides and shows with the vehicle's trailer, beside the player when shown.
    player->GetPlayerResourceController()->SetContainerActiveStatus(false);
    EXPECT_FALSE(cartA->GetGameObject().ActiveSelf());
    player->GetPlayerResourceController()->SetContainerActiveStatus(true);
    EXPECT_TRUE(cartA->GetGameObject().ActiveSelf());
    // The distance equals the followRadiusSafeZone set in MakePad: the cart comes back at the edge
    // of its resting zone, wherever it was when hidden.
    EXPECT_NEAR(Vector3::Distance(cartA->GetTransform().Position(), player->GetTransform().Position()), 5.0f,
                0.01f);
}

TEST_F(TrailerCartTest, AReloadBringsTheBoughtCartBackAtOnceAndTheWinForgetsIt) {
    // Stands in for a purchase made before the reload, so the pad finds it at its start.
    engine::Prefs::SetInt(WorldFollowTrailerTrigger::FollowTrailerKey, 1);
    WorldFollowTrailerTrigger* pad = MakePad(kPadA);
    FollowingCartController* cart = pad->followingCart.Get();
    EXPECT_EQ(WorldFollowTrailerTrigger::ActiveCart(), cart);
    EXPECT_TRUE(InCargo(cart->pile.Get()));
    EXPECT_TRUE(cart->IsTutorialCompleted());
    EXPECT_TRUE(cart->parentAnim->GetGameObject().ActiveSelf());
    // The cart came back with no visit to the pad and no purchase.
    EXPECT_FALSE(ScreenOpen());
    // A pad made after a cart became active retires at its start, with its cart.
    WorldFollowTrailerTrigger* late = MakePad(kPadB);
    // Only one cart can be active, so the late pad counts as bought although the cart in use is
    // not its own.
    EXPECT_TRUE(late->IsBought());
    EXPECT_FALSE(late->followingCart->GetGameObject().ActiveSelf());
    // Invoked directly, since only the listeners' work on the stored key matters here.
    manager->OnLevelWin.Invoke();
    EXPECT_FALSE(engine::Prefs::HasKey(WorldFollowTrailerTrigger::FollowTrailerKey));
}

TEST_F(TrailerCartTest, AnOwnedTrailerOfferActivatesThePadsCartAtStart) {
    game::ScriptableIAP offer;
    offer.IAPStatusString = "IAP_Trailer";
    // Marks the offer as owned under its own status key. FollowTrailerKey is left unset, so the
    // offer alone has to activate the cart.
    engine::Prefs::SetInt(offer.IAPStatusString, 1);
    game::ScriptableIAPGroup offers;
    offers.AllIAPs = {&offer};
    WorldFollowTrailerTrigger* pad = MakePad(kPadA, &offers);
    EXPECT_EQ(WorldFollowTrailerTrigger::ActiveCart(), pad->followingCart.Get());
    EXPECT_TRUE(InCargo(pad->followingCart->pile.Get()));
}

TEST_F(TrailerCartTest, TheCartKeepsBetweenItsRadiiBackingOffWhenTooNear) {
    // Makes the cart active from the start, with no purchase to play through.
    engine::Prefs::SetInt(WorldFollowTrailerTrigger::FollowTrailerKey, 1);
    FollowingCartController* cart = MakePad(kPadA)->followingCart.Get();
    // Read once, as the vehicle is not driven in this test.
    const Vector3 origin = player->GetTransform().Position();
    struct Case {
        float distance;
        float sign; // of the settled speed
    };
    // One distance beyond the safe zone of 5, one between the radii and one inside the follow
    // radius of 3.
    const Case cases[] = {{12.0f, 1.0f}, {4.0f, 0.0f}, {2.0f, -1.0f}};
    for (const Case& c : cases) {
        cart->GetTransform().SetPosition(origin + Vector3{0.0f, 0.0f, c.distance});
        // Hold the distance so the speed settles at its goal for that distance.
        for (int frame = 0; frame < 240; ++frame) {
            RunFrames(1);
            // Undoes the frame's own movement; otherwise the distance, and with it the goal, would
            // change while the speed is still settling.
            cart->GetTransform().SetPosition(origin + Vector3{0.0f, 0.0f, c.distance});
        }
        // The goal grows with the distance: 12 / 5 × 10 gives 24 forwards, 2 / 5 × 10 gives 4
        // backwards, and at 4 metres the sign of 0 makes it a standstill.
        const float goal = c.distance / cart->followRadiusSafeZone * 10.0f * c.sign;
        EXPECT_NEAR(cart->CurrentSpeed(), goal, 0.05f) << c.distance;
    }
    // Let go far away: the cart drives after the player and closes in.
    cart->GetTransform().SetPosition(origin + Vector3{0.0f, 0.0f, 20.0f});
    // The cart still has the backward speed of the last case and must turn that round first. It
    // stops driving in near 5 metres, so 8 leaves some room.
    RunFrames(240);
    EXPECT_LT(Vector3::Distance(cart->GetTransform().Position(), origin), 8.0f);
}

} // namespace
