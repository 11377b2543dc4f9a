/*
 * Labels a gem pack with its payout and pays the gems when its offer is granted. A report passes
 * through IAPUnlocked to TakeGrant, whose answer depends on the isInitialized flag that OnEnable
 * and OnDisable switch.
 */
#include "game/ui/GemIAPUIButton.h"

#include "game/control/CurrencyManager.h"
#include "game/ui/CurrencyCanvas.h"

namespace game {

void GemIAPUIButton::Declare(engine::Declaration<GemIAPUIButton>& d) {
    d.Inherit<IAPUIButton>();
    d.Field("payoutText", &GemIAPUIButton::payoutText);
    d.Field("numberGems", &GemIAPUIButton::numberGems);
    d.Field("prepedCashString", &GemIAPUIButton::prepedCashString);
    d.Field("postpedCashString", &GemIAPUIButton::postpedCashString);
}

void GemIAPUIButton::Start() {
    IAPUIButton::Start();
    if (payoutText) {
        payoutText->SetText(prepedCashString + std::to_string(numberGems) + postpedCashString);
    }
}

void GemIAPUIButton::OnEnable() {
    IAPUIButton::OnEnable();
    // Set after the base call, which replays the offer's current status through IAPUnlocked: with
    // the flag still false, an offer already marked as paid is not paid again on each enable.
    isInitialized = true;
}

void GemIAPUIButton::OnDisable() {
    isInitialized = false;
}

void GemIAPUIButton::IAPUnlocked(ScriptableIAP* iap, bool status) {
    IAPUIButton::IAPUnlocked(iap, status);
    if (TakeGrant(iap, status, isInitialized)) {
        CurrencyManager* currencies = CurrencyManager::Instance();
        PayUnits(currencies != nullptr ? currencies->Gems.Get() : nullptr, numberGems,
                 &CurrencyCanvas::BurstGems);
    }
}

} // namespace game
