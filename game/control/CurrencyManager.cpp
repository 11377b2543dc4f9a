/*
 * Forwards lifecycle events to the assigned currencies: initialised on waking, updated per frame
 * and saved on disable, focus change or quit. Unassigned ones are skipped.
 */
#include "game/control/CurrencyManager.h"

#include "engine/core/Log.h"

namespace game {

void CurrencyManager::Declare(engine::Declaration<CurrencyManager>& d) {
    d.Field("Cash", &CurrencyManager::Cash);
    d.Field("Wrenches", &CurrencyManager::Wrenches);
    d.Field("Gems", &CurrencyManager::Gems);
    d.Field("Tickets", &CurrencyManager::Tickets);
}

void CurrencyManager::Awake() {
    // An instance that does not become the singleton leaves the currencies uninitialised by its
    // own Awake.
    if (!CreateSingleton()) {
        return;
    }
    if (!Cash || !Wrenches || !Gems || !Tickets) {
        engine::Log::Error("CurrencyManager '" + Name() + "' lacks a currency; the missing ones are skipped");
    }
    ForEachCurrency([](ScriptableCurrency& currency) { currency.Initialize(); });
}

void CurrencyManager::Update() {
    ForEachCurrency([](ScriptableCurrency& currency) { currency.Update(); });
}

void CurrencyManager::SaveAllCurrencies() {
    ForEachCurrency([](ScriptableCurrency& currency) { currency.Save(); });
}

void CurrencyManager::OnDisable() {
    SaveAllCurrencies();
}

// The flag is ignored, so gaining focus saves just as losing it does.
void CurrencyManager::OnApplicationFocus(bool) {
    SaveAllCurrencies();
}

void CurrencyManager::OnApplicationQuit() {
    SaveAllCurrencies();
}

} // namespace game
