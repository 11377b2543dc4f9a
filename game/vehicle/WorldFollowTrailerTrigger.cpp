#include "game/vehicle/WorldFollowTrailerTrigger.h"

#include <algorithm>

#include "engine/core/ProcessStateRegistry.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/IAPManager.h"
#include "game/control/IGameScreens.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

const bool registered =
    engine::ProcessStateRegistry::Register("TrailerPads", &WorldFollowTrailerTrigger::Reset);

bool IsPlayer(const engine::Collider& other) {
    return PlayerController::OfBody(other.AttachedRigidbody()) != nullptr;
}

} // namespace

void WorldFollowTrailerTrigger::Declare(engine::Declaration<WorldFollowTrailerTrigger>& d) {
    d.Field("followingCart", &WorldFollowTrailerTrigger::followingCart);
    d.Field("groundDisplayObject", &WorldFollowTrailerTrigger::groundDisplayObject);
    d.Field("trailerIAPs", &WorldFollowTrailerTrigger::trailerIAPs);
    d.Operation("BuyThis", &WorldFollowTrailerTrigger::BuyThis);
    d.Operation("RemoveCartInstant", &WorldFollowTrailerTrigger::RemoveCartInstant);
}

void WorldFollowTrailerTrigger::Start() {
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
        game->OnLevelWin.Add(this, [] {
            engine::Prefs::DeleteKey(FollowTrailerKey);
            engine::Prefs::Save();
        });
    }
    IAPManager* offers = IAPManager::Instance();
    if (offers == nullptr || offers->ProductsReceived()) {
        ProductsReceived();
    } else {
        productsHandle = offers->OnProductsReceived.Add(this, [this] { ProductsReceived(); });
    }
}

void WorldFollowTrailerTrigger::OnDestroy() {
    StopFollowingActivation();
    if (IAPManager* offers = IAPManager::Instance(); offers != nullptr && productsHandle != 0) {
        offers->OnProductsReceived.Remove(productsHandle);
    }
    productsHandle = 0;
    StopFollowingOffers();
}

void WorldFollowTrailerTrigger::ProductsReceived() {
    if (IAPManager* offers = IAPManager::Instance(); offers != nullptr && productsHandle != 0) {
        offers->OnProductsReceived.Remove(productsHandle);
    }
    productsHandle = 0;
    std::vector<engine::Ref<ScriptableIAP>> all;
    if (ScriptableIAPGroup* group = trailerIAPs.Get()) {
        all = group->AllIAPs;
    }
    const bool owned = std::any_of(all.begin(), all.end(), [](const engine::Ref<ScriptableIAP>& offer) {
        return offer && offer->GetUnlockStatus();
    });
    if (owned || engine::Prefs::GetInt(FollowTrailerKey, 0) == 1) {
        BuyThis();
        return;
    }
    for (const engine::Ref<ScriptableIAP>& offer : all) {
        if (ScriptableIAP* item = offer.Get()) {
            offerHandles.emplace_back(
                offer, item->OnUnlockStatusChanged.Add(this, [this](ScriptableIAP* changed, bool status) {
                    OnTrailerIAPUnlockStatusChanged(changed, status);
                }));
        }
    }
}

void WorldFollowTrailerTrigger::OnTrailerIAPUnlockStatusChanged(ScriptableIAP*, bool status) {
    StopFollowingOffers();
    if (status) {
        BuyThis();
    }
}

void WorldFollowTrailerTrigger::StopFollowingOffers() {
    for (auto& [offer, handle] : offerHandles) {
        if (ScriptableIAP* item = offer.Get()) {
            item->OnUnlockStatusChanged.Remove(handle);
        }
    }
    offerHandles.clear();
}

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
    activeCart = cart;
    OnActivated.Invoke();
    // A pad that did not take part in the raise (started after it) still retires.
    RemoveCartInstant();
}

void WorldFollowTrailerTrigger::RemoveCartInstant() {
    if (isBought) {
        return;
    }
    isBought = true;
    if (engine::GameObject* marking = groundDisplayObject.Get()) {
        marking->SetActive(false);
    }
    StopFollowingActivation();
    FollowingCartController* cart = followingCart.Get();
    if (cart != nullptr && cart != activeCart.Get()) {
        cart->GetGameObject().SetActive(false);
    }
    GetGameObject().SetActive(false);
}

void WorldFollowTrailerTrigger::OnTriggerEnter(engine::Collider& other) {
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
