#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/IAPUIButton.h"

namespace game {

class CurrencyCanvas;

/// A pack of a counted currency (gems or tickets): pays its count on each grant of its offer.
class UnitsIAPUIButton : public IAPUIButton {
public:
    /// Scene data: the amount label, and the texts around the count.
    engine::Ref<engine::Text> payoutText;
    std::string prepedCashString = "+";
    std::string postpedCashString;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<UnitsIAPUIButton>& d);

protected:
    void IAPUnlocked(ScriptableIAP* iap, bool status) override;
    /// The count one grant pays.
    virtual int Count() const = 0;
    /// The currency paid, or null.
    virtual ScriptableCurrency* Currency() const = 0;
    /// Plays the bar's effect of the currency.
    virtual void PlayEffect(CurrencyCanvas& bar, float amount, engine::Vector2 from) const = 0;

private:
    bool isInitialized = false;
};

} // namespace game
