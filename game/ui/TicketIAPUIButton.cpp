/*
 * Labels a ticket pack with its size and pays the tickets when its offer is granted. The enable
 * and disable hooks keep isInitialized in step with the button being on, and IAPUnlocked passes
 * that flag to TakeGrant, whose answer decides whether PayUnits runs.
 */
#include "game/ui/TicketIAPUIButton.h"

#include "game/control/CurrencyManager.h"
#include "game/ui/CurrencyCanvas.h"

namespace game {

void TicketIAPUIButton::Declare(engine::Declaration<TicketIAPUIButton>& d) {
    d.Inherit<IAPUIButton>();
    d.Field("payoutText", &TicketIAPUIButton::payoutText);
    d.Field("numberTickets", &TicketIAPUIButton::numberTickets);
    d.Field("prepedCashString", &TicketIAPUIButton::prepedCashString);
    d.Field("postpedCashString", &TicketIAPUIButton::postpedCashString);
}

void TicketIAPUIButton::Start() {
    IAPUIButton::Start();
    if (payoutText) {
        payoutText->SetText(prepedCashString + std::to_string(numberTickets) + postpedCashString);
    }
}

void TicketIAPUIButton::OnEnable() {
    IAPUIButton::OnEnable();
    isInitialized = true;
}

void TicketIAPUIButton::OnDisable() {
    isInitialized = false;
}

void TicketIAPUIButton::IAPUnlocked(ScriptableIAP* iap, bool status) {
    IAPUIButton::IAPUnlocked(iap, status);
    if (TakeGrant(iap, status, isInitialized)) {
        // Without a currency manager, PayUnits receives a null currency along with the count and
        // the burst effect.
        CurrencyManager* currencies = CurrencyManager::Instance();
        PayUnits(currencies != nullptr ? currencies->Tickets.Get() : nullptr, numberTickets,
                 &CurrencyCanvas::BurstTickets);
    }
}

} // namespace game
