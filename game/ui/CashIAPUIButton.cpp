/*
 * Sizes a cash pack by level progress and pays it out once the purchase is granted. Start computes
 * the payout and writes it on the button; IAPUnlocked asks TakeGrant whether to pay, then sends
 * the amount through the currency bar or straight to the currency.
 */
#include "game/ui/CashIAPUIButton.h"

#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UIAccess.h"
#include "game/utility/MoneyConverter.h"

namespace game {

void CashIAPUIButton::Declare(engine::Declaration<CashIAPUIButton>& d) {
    d.Inherit<IAPUIButton>();
    d.Field("payoutText", &CashIAPUIButton::payoutText);
    d.Field("levelOnMultiplier", &CashIAPUIButton::levelOnMultiplier);
    d.Field("postpedCashString", &CashIAPUIButton::postpedCashString);
    d.Field("prepedCashString", &CashIAPUIButton::prepedCashString);
}

void CashIAPUIButton::Start() {
    IAPUIButton::Start();
    ComputePayout();
    if (payoutText) {
        payoutText->SetText(prepedCashString +
                            MoneyConverter::ReturnIdleMoneyString(currentPayout, 0, "+", true) +
                            postpedCashString);
    }
}

void CashIAPUIButton::ComputePayout() {
    GameManager* game = GameManager::Instance();
    const float value =
        game != nullptr ? game->GetLevelValue(GameManager::LevelOnCurrent() + kLevelsAhead) : 0.0f;
    // A level value of 400 with a multiplier of 2.5 pays 1000; without a GameManager the payout is
    // 0.
    currentPayout = value * levelOnMultiplier;
}

void CashIAPUIButton::OnEnable() {
    IAPUIButton::OnEnable();
    // Set after the base call, so an unlock reported during that call would reach TakeGrant with
    // false.
    hasInitializedCash = true;
}

void CashIAPUIButton::OnDisable() {
    hasInitializedCash = false;
}

void CashIAPUIButton::IAPUnlocked(ScriptableIAP* iap, bool status) {
    IAPUIButton::IAPUnlocked(iap, status);
    // Covers an unlock that comes before Start has run, or after Start found no GameManager.
    if (currentPayout == 0.0f) {
        ComputePayout();
    }
    if (!TakeGrant(iap, status, hasInitializedCash)) {
        return;
    }
    if (CurrencyCanvas* bar = UIAccess::CurrencyBar()) {
        bar->SpawnCash(currentPayout, UIAccess::ScreenPositionOf(*this), associatedIAP->ProductID);
    } else if (CurrencyManager* currencies = CurrencyManager::Instance(); currencies && currencies->Cash) {
        // Without a bar the pack is still paid.
        currencies->Cash->IncrementValue(currentPayout, associatedIAP->ProductID, true);
    }
}

} // namespace game
