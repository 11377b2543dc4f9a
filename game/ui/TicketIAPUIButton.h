#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/IAPUIButton.h"

namespace game {

/// A tickets pack: pays its count of tickets on each grant of its offer.
class TicketIAPUIButton : public IAPUIButton {
public:
    /// Scene data: the amount label, the count, and the texts around the count.
    engine::Ref<engine::Text> payoutText;
    int numberTickets = 5;
    std::string prepedCashString = "+";
    std::string postpedCashString;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<TicketIAPUIButton>& d);

protected:
    void IAPUnlocked(ScriptableIAP* iap, bool status) override;

private:
    bool isInitialized = false;
};

} // namespace game
