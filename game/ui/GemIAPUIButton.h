#pragma once

#include "game/control/CurrencyManager.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UnitsIAPUIButton.h"

namespace game {

/// A gems pack: pays its count of gems on each grant of its offer.
class GemIAPUIButton : public UnitsIAPUIButton {
public:
    /// Scene data: gems one grant pays.
    int numberGems = 5;

    static void Declare(engine::Declaration<GemIAPUIButton>& d) {
        d.Inherit<UnitsIAPUIButton>();
        d.Field("numberGems", &GemIAPUIButton::numberGems);
    }

protected:
    int Count() const override { return numberGems; }
    ScriptableCurrency* Currency() const override {
        CurrencyManager* currencies = CurrencyManager::Instance();
        return currencies != nullptr ? currencies->Gems.Get() : nullptr;
    }
    void PlayEffect(CurrencyCanvas& bar, float amount, engine::Vector2 from) const override {
        bar.BurstGems(amount, from);
    }
};

} // namespace game
