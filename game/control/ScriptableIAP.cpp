/*
 * Looks offers up in the store catalogue and keeps their unlock flags in Prefs. The product
 * queries go through TryGetProduct and read the catalogue on each call, so nothing about a product
 * is remembered here. UnlockThis and ClearLevel deal with the flag first and raise the event last,
 * so a listener that calls GetUnlockStatus sees the result.
 */
#include "game/control/ScriptableIAP.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace game {

bool ScriptableIAP::TryGetProduct(StoreCatalog::Product& product) const {
    // A missing catalogue and an unknown ProductID both answer false and leave the caller's
    // product untouched.
    const StoreCatalog* catalog = StoreCatalog::Main();
    const StoreCatalog::Product* found = catalog != nullptr ? catalog->FindProduct(ProductID) : nullptr;
    if (found == nullptr) {
        return false;
    }
    product = *found;
    return true;
}

bool ScriptableIAP::IsConsumable() const {
    StoreCatalog::Product product;
    // The lookup must stand first: product.Type holds the catalogue's value only after it
    // succeeded.
    return !TryGetProduct(product) || product.Type == StoreCatalog::ProductType::Consumable;
}

std::string ScriptableIAP::PriceText() const {
    StoreCatalog::Product product;
    return TryGetProduct(product) ? product.PriceText : std::string();
}

float ScriptableIAP::Price() const {
    StoreCatalog::Product product;
    return TryGetProduct(product) ? product.Price : 0.0f;
}

void ScriptableIAP::UnlockThis() {
    StoreCatalog::Product product;
    if (!TryGetProduct(product)) {
        // The grant still goes to its listeners; the log makes the misconfigured catalogue visible.
        engine::Log::Error("Offer '" + Name() + "': the store catalogue has no product '" + ProductID +
                           "'; granted without storing its unlock");
    } else if (product.Type != StoreCatalog::ProductType::Consumable) {
        engine::Prefs::SetInt(IAPStatusString, 1);
        engine::Prefs::Save();
    }
    OnUnlockStatusChanged.Invoke(this, true);
}

bool ScriptableIAP::GetUnlockStatus() const {
    return engine::Prefs::GetInt(IAPStatusString, 0) == 1;
}

void ScriptableIAP::ClearLevel() {
    engine::Prefs::DeleteKey(IAPStatusString);
    engine::Prefs::Save();
    OnUnlockStatusChanged.Invoke(this, false);
}

} // namespace game
