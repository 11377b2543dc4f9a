/*
 * Pays a fixed count of a currency when its store offer is granted. OnEnable and OnDisable keep a
 * flag that tells whether the button is past its enable step, and IAPUnlocked hands that flag to
 * TakeGrant, whose answer decides whether the report pays.
 */
#include "game/ui/UnitsIAPUIButton.h"

#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UIAccess.h"

namespace game {

void UnitsIAPUIButton::Declare(engine::Declaration<UnitsIAPUIButton>& d) {
    d.Inherit<IAPUIButton>();
    d.Field("payoutText", &UnitsIAPUIButton::payoutText);
    d.Field("prepedCashString", &UnitsIAPUIButton::prepedCashString);
    d.Field("postpedCashString", &UnitsIAPUIButton::postpedCashString);
}

void UnitsIAPUIButton::Start() {
    IAPUIButton::Start();
    if (payoutText) {
        // With the default texts, a count of 50 reads "+50".
        payoutText->SetText(prepedCashString + std::to_string(Count()) + postpedCashString);
    }
}

void UnitsIAPUIButton::OnEnable() {
    IAPUIButton::OnEnable();
    // Set after the enable step, so that step's own report of a stored grant never pays again.
    isInitialized = true;
}

void UnitsIAPUIButton::OnDisable() {
    // Cleared so that a report made during the next enable step again counts as too early to pay.
    isInitialized = false;
}

void UnitsIAPUIButton::IAPUnlocked(ScriptableIAP* iap, bool status) {
    IAPUIButton::IAPUnlocked(iap, status);
    if (!TakeGrant(iap, status, isInitialized)) {
        return;
    }
    const float amount = static_cast<float>(Count());
    // The effect is optional: without a currency bar the count is still paid below.
    if (CurrencyCanvas* bar = UIAccess::CurrencyBar()) {
        PlayEffect(*bar, amount, UIAccess::ScreenPositionOf(*this));
    }
    if (ScriptableCurrency* currency = Currency()) {
        currency->IncrementValue(amount, associatedIAP->ProductID, true);
    }
}

} // namespace game
