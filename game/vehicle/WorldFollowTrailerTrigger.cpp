/*
 * Opens a buy screen when the player drives onto a pad, and turns a purchase into a cart that
 * follows the player. Start connects the pad to the level-win event, the offers and, unless it has
 * already retired, OnActivated. A purchase, an unlocked offer or the stored key leads to BuyThis,
 * which sets the active cart and raises OnActivated so that listening pads retire through
 * RemoveCartInstant. The active cart and OnActivated are static and shared by the pads, while
 * isBought belongs to one pad and lets it retire only once.
 */
#include "game/vehicle/WorldFollowTrailerTrigger.h"

#include "engine/core/ProcessStateRegistry.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

// The active cart and OnActivated are static and outlive a single pad, so their reset is
// registered during static initialisation; the constant exists only to make that call happen.
const bool worldFollowTrailerTriggerRegistered =
    engine::ProcessStateRegistry::Register("TrailerPads", &WorldFollowTrailerTrigger::Reset);

// Goes by the rigidbody the collider is attached to, so a collider on a child part of the vehicle
// counts as the player too.
bool IsPlayer(const engine::Collider& other) {
    return PlayerController::OfBody(other.AttachedRigidbody()) != nullptr;
}

} // namespace

void WorldFollowTrailerTrigger::Declare(engine::Declaration<WorldFollowTrailerTrigger>& d) {
    d.Required("followingCart", &WorldFollowTrailerTrigger::followingCart);
    d.Field("groundDisplayObject", &WorldFollowTrailerTrigger::groundDisplayObject);
    d.Field("trailerIAPs", &WorldFollowTrailerTrigger::trailerIAPs);
    d.Operation("BuyThis", &WorldFollowTrailerTrigger::BuyThis);
    d.Operation("RemoveCartInstant", &WorldFollowTrailerTrigger::RemoveCartInstant);
}

void WorldFollowTrailerTrigger::Start() {
    // A pad that starts while a cart is already active retires here. That sets isBought, so the
    // subscription below is skipped.
    if (activeCart) {
        RemoveCartInstant();
    }
    if (!isBought) {
        activatedHandle = OnActivated.Add(this, [this] { RemoveCartInstant(); });
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->AttachTrailer(*this);
    }
    if (GameManager* game = GameManager::Instance()) {
        // The key lasts until the level is won. A level restarted before that still reads 1 in
        // ProductsReceived and gets its trailer back without a new purchase.
        game->OnLevelWin.Add(this, [] {
            engine::Prefs::DeleteKey(FollowTrailerKey);
            engine::Prefs::Save();
        });
    }
    offers.WhenProductsReceived(*this, [this] { ProductsReceived(); });
}

void WorldFollowTrailerTrigger::OnDestroy() {
    StopFollowingActivation();
    offers.StopWaiting();
    offers.StopFollowing();
}

void WorldFollowTrailerTrigger::ProductsReceived() {
    offers.StopWaiting();
    // Either ground is enough: with no offer unlocked but a stored 1, the trailer is still
    // granted. Only when both fail does the pad go on to follow the offers.
    if (OfferGroupFollower::AnyUnlocked(trailerIAPs.Get()) ||
        engine::Prefs::GetInt(FollowTrailerKey, 0) == 1) {
        BuyThis();
        return;
    }
    offers.FollowOffers(*this, trailerIAPs.Get(),
                        [this](bool status) { OnTrailerIAPUnlockStatusChanged(status); });
}

void WorldFollowTrailerTrigger::OnTrailerIAPUnlockStatusChanged(bool status) {
    offers.StopFollowing();
    if (status) {
        BuyThis();
    }
}

// Runs on retirement and again on destruction; zeroing the handle keeps the second call from
// naming the old subscription.
void WorldFollowTrailerTrigger::StopFollowingActivation() {
    OnActivated.Remove(activatedHandle);
    activatedHandle = 0;
}

void WorldFollowTrailerTrigger::BuyThis() {
    if (isBought) {
        return;
    }
    engine::Prefs::SetInt(FollowTrailerKey, 1);
    PlayerController* player = PlayerController::Instance();
    FollowingCartController* cart = followingCart.Get();
    if (cart != nullptr) {
        cart->ActivateThis(player != nullptr ? &player->GetTransform() : nullptr);
    }
    IGameScreens* screens = IGameScreens::Current();
    if (screens != nullptr) {
        screens->DeactivateCanvas(GameScreen::BuyTrailer);
    }
    if (cart != nullptr) {
        cart->JumpToPlayer();
    }
    // Must be set before the raise. The handlers run RemoveCartInstant, which hides a pad's cart
    // unless it is the active one, so raising first would hide the cart just bought.
    activeCart = cart;
    OnActivated.Invoke();
    // A pad that did not take part in the raise (started after it) still retires.
    RemoveCartInstant();
}

void WorldFollowTrailerTrigger::RemoveCartInstant() {
    if (isBought) {
        return;
    }
    // Set on each retiring pad, also on those whose own cart was not bought. It comes first so
    // that a repeated call returns at once.
    isBought = true;
    if (engine::GameObject* marking = groundDisplayObject.Get()) {
        marking->SetActive(false);
    }
    StopFollowingActivation();
    FollowingCartController* cart = followingCart.Get();
    // With pads A and B and a purchase at A, A's cart equals the active cart and stays visible,
    // while B's cart differs and is switched off. Both pads then deactivate themselves.
    if (cart != nullptr && cart != activeCart.Get()) {
        cart->GetGameObject().SetActive(false);
    }
    GetGameObject().SetActive(false);
}

void WorldFollowTrailerTrigger::OnTriggerEnter(engine::Collider& other) {
    // The count moves only between 0 and 1: further vehicle colliders that enter while it is 1 are
    // ignored and do not open the screen again.
    if (numItemsInZone != 0 || !IsPlayer(other)) {
        return;
    }
    numItemsInZone = 1;
    if (IGameScreens* screens = IGameScreens::Current()) {
        // The screen sells for the pad driven onto, not the last pad that started.
        screens->AttachTrailer(*this);
        screens->ActivateCanvas(GameScreen::BuyTrailer);
    }
    RefreshWrenches();
}

void WorldFollowTrailerTrigger::OnTriggerExit(engine::Collider& other) {
    if (numItemsInZone < 1 || !IsPlayer(other)) {
        return;
    }
    const bool wasOne = numItemsInZone == 1;
    numItemsInZone -= 1;
    if (!wasOne) {
        return;
    }
    numItemsInZone = 0;
    IGameScreens* screens = IGameScreens::Current();
    // A locked trailer screen stays open even though the player has left the pad.
    if (screens != nullptr && !screens->IsTrailerScreenLocked()) {
        screens->DeactivateCanvas(GameScreen::BuyTrailer);
    }
    RefreshWrenches();
}

void WorldFollowTrailerTrigger::RefreshWrenches() {
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        if (ScriptableCurrency* wrenches = currencies->Wrenches.Get()) {
            wrenches->FireEmptyEvent();
        }
    }
}

} // namespace game
