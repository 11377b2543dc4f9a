#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

/// The scene's way to the four currencies: reads them at creation, drives their deferred writes each
/// frame and writes them out when disabled, when focus changes and at quit.
class CurrencyManager : public engine::Singleton<CurrencyManager> {
public:
    /// Scene data: the four currencies.
    engine::Ref<ScriptableCurrency> Cash;
    engine::Ref<ScriptableCurrency> Wrenches;
    engine::Ref<ScriptableCurrency> Gems;
    engine::Ref<ScriptableCurrency> Tickets;

    /// Writes cash, wrenches, gems and tickets at once, in that order.
    void SaveAllCurrencies();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    static void Declare(engine::Declaration<CurrencyManager>& d);

private:
    /// Runs the operation on each assigned currency in the fixed order.
    template <typename F>
    void ForEachCurrency(F operation) {
        for (const engine::Ref<ScriptableCurrency>* currency : {&Cash, &Wrenches, &Gems, &Tickets}) {
            if (*currency) {
                operation(**currency);
            }
        }
    }
};

} // namespace game
