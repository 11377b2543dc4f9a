#pragma once

#include "game/control/CurrencyManager.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UnitsIAPUIButton.h"

namespace game {

/// A tickets pack: pays its count of tickets on each grant of its offer.
class TicketIAPUIButton : public UnitsIAPUIButton {
public:
    /// Scene data: tickets one grant pays.
    int numberTickets = 5;

    static void Declare(engine::Declaration<TicketIAPUIButton>& d) {
        d.Inherit<UnitsIAPUIButton>();
        d.Field("numberTickets", &TicketIAPUIButton::numberTickets);
    }

protected:
    int Count() const override { return numberTickets; }
    ScriptableCurrency* Currency() const override {
        CurrencyManager* currencies = CurrencyManager::Instance();
        return currencies != nullptr ? currencies->Tickets.Get() : nullptr;
    }
    void PlayEffect(CurrencyCanvas& bar, float amount, engine::Vector2 from) const override {
        bar.BurstTickets(amount, from);
    }
};

} // namespace game
