/*
 * Keeps a button in step with its offer. OnEnable reads the current status, Start follows later
 * reports, and both feed the virtual IAPUnlocked, which sets the look through
 * SetHasPurchasedStatus. A press only asks the offer to unlock; the new look comes back through
 * the followed event. Update runs the countdown while the offer is unbought, and TakeGrant serves
 * subclasses that pay currency.
 */
#include "game/ui/IAPUIButton.h"

#include "engine/prefs/Prefs.h"
#include "game/control/WorldMetaController.h"

namespace game {

void IAPUIButton::Declare(engine::Declaration<IAPUIButton>& d) {
    d.Field("associatedIAP", &IAPUIButton::associatedIAP);
    d.Field("disableWithOtherIAPs", &IAPUIButton::disableWithOtherIAPs);
    d.Field("prePurchaseParent", &IAPUIButton::prePurchaseParent);
    d.Field("postPurchaseParent", &IAPUIButton::postPurchaseParent);
    d.Field("deactivationType", &IAPUIButton::deactivationType);
    d.Field("costDisplay", &IAPUIButton::costDisplay);
    d.Field("timerString", &IAPUIButton::timerString);
    d.Field("timerText", &IAPUIButton::timerText);
    d.Field("deactivateTimerParent", &IAPUIButton::deactivateTimerParent);
    d.Field("activateOnTimerElapsedAndNotBought", &IAPUIButton::activateOnTimerElapsedAndNotBought);
    d.Operation("OnButtonPressed", &IAPUIButton::OnButtonPressed);
}

void IAPUIButton::Start() {
    if (deactivationType == DeactivationType::Timer) {
        WorldMetaController* timers = WorldMetaController::Instance();
        // A timer already registered under this tag is reused, so a reloaded screen continues its
        // countdown; only a missing one starts a fresh 86400 seconds.
        if (timers == nullptr || !timers->TryGetTimer(timerString, timer)) {
            timer = std::make_shared<IndividualTimer>(timerString, IndividualTimer::TimerType::IAP);
            timer->StartTimer(kOfferSeconds);
            if (timers != nullptr) {
                timers->AddTimer(timer);
            }
        }
    }
    Follow(associatedIAP.Get());
    if (ScriptableIAPGroup* group = disableWithOtherIAPs.Get()) {
        for (const engine::Ref<ScriptableIAP>& offer : group->AllIAPs) {
            if (!offer) {
                continue;
            }
            // An offer already owned has no grant left to wait for, so its state is applied at
            // once.
            if (offer->GetUnlockStatus()) {
                IAPUnlocked(offer.Get(), true);
            } else {
                Follow(offer.Get());
            }
        }
    }
}

void IAPUIButton::Follow(ScriptableIAP* iap) {
    if (iap != nullptr) {
        // Offers outlive the screens: the owner drops the handler with the button.
        iap->OnUnlockStatusChanged.Add(
            this, [this](ScriptableIAP* offer, bool status) { IAPUnlocked(offer, status); });
    }
}

void IAPUIButton::OnEnable() {
    // The field starts out as granted, so the first enable opens the button. Later enables skip
    // this and keep a granted look that came from another offer of the group.
    if (!hasInitialized) {
        hasInitialized = true;
        SetHasPurchasedStatus(false);
    }
    if (ScriptableIAP* offer = associatedIAP.Get()) {
        if (costDisplay) {
            costDisplay->SetText(offer->PriceText());
        }
        IAPUnlocked(offer, offer->GetUnlockStatus());
    }
}

void IAPUIButton::IAPUnlocked(ScriptableIAP* iap, bool status) {
    if (iap == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // A consumable can be bought again, so any report leaves the button open. For a kept offer,
    // status false changes nothing.
    if (iap->IsConsumable()) {
        SetHasPurchasedStatus(false);
    } else if (status) {
        SetHasPurchasedStatus(true);
    }
}

void IAPUIButton::SetHasPurchasedStatus(bool purchased) {
    hasPurchaseStatus = purchased;
    // The flag is stored even for None, since OnButtonPressed and Update read it.
    if (deactivationType == DeactivationType::None) {
        return;
    }
    if (prePurchaseParent) {
        prePurchaseParent->SetActive(!purchased);
    }
    if (postPurchaseParent) {
        postPurchaseParent->SetActive(purchased);
    }
}

void IAPUIButton::Update() {
    if (timer == nullptr || hasPurchaseStatus) {
        return;
    }
    std::string shown = timer->GetDisplayString(false);
    if (timer->HasTimeElapsed()) {
        // Reached on each unbought frame once the time is up; the ActiveSelf tests in
        // CountdownEnded avoid switching the objects again.
        CountdownEnded();
    }
    // The label is touched only when its text changes, not on every frame.
    if (shown != lastDisplayString) {
        lastDisplayString = std::move(shown);
        if (timerText) {
            timerText->SetText(lastDisplayString);
        }
    }
}

void IAPUIButton::CountdownEnded() {
    if (deactivateTimerParent && deactivateTimerParent->ActiveSelf()) {
        deactivateTimerParent->SetActive(false);
    }
    if (activateOnTimerElapsedAndNotBought && !activateOnTimerElapsedAndNotBought->ActiveSelf()) {
        activateOnTimerElapsedAndNotBought->SetActive(true);
    }
}

void IAPUIButton::OnButtonPressed() {
    if (!hasPurchaseStatus && associatedIAP) {
        associatedIAP->UnlockThis();
    }
}

bool IAPUIButton::TakeGrant(const ScriptableIAP* iap, bool status, bool isEnabled) const {
    // Only the button's own offer pays: a grant of another offer of its group would pay this pack at
    // every scene start.
    if (!status || iap == nullptr || iap != associatedIAP.Get()) {
        return false;
    }
    const std::string key = kHasUnlockedPrefix + iap->ProductID;
    // The first grant pays whatever isEnabled says. With the flag at 1, a report passes only while
    // the button is enabled, so a repeat purchase pays but a status replayed during enabling does
    // not.
    if (engine::Prefs::GetInt(key, 0) == 1 && !isEnabled) {
        return false;
    }
    engine::Prefs::SetInt(key, 1);
    return true;
}

} // namespace game
