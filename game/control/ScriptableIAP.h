#pragma once

#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/serialization/Declaration.h"
#include "game/control/StoreCatalog.h"

namespace game {

/// One shop offer with its stored unlock flag. Granting it raises OnUnlockStatusChanged, to which every
/// feature the offer unlocks listens; a one-time product also stores the flag.
class ScriptableIAP : public engine::ScriptableObject {
public:
    /// Raised by every grant (true) and by ClearLevel (false).
    engine::Event<ScriptableIAP*, bool> OnUnlockStatusChanged;
    /// Stored key of the unlock flag (int 1 when unlocked).
    std::string IAPStatusString;
    /// The offer's product in the store catalogue.
    std::string ProductID;

    /// Grants the offer: a one-time product stores its flag (flushed); a consumable or a product the
    /// catalogue lacks stores nothing. The event is raised in every case.
    void UnlockThis();
    /// True when the stored flag is 1.
    bool GetUnlockStatus() const;
    /// The offer's product in the store catalogue; false when the catalogue lacks it.
    bool TryGetProduct(StoreCatalog::Product& product) const;
    /// True unless the catalogue lists the product as a one-time unlock (a missing product is granted
    /// as a consumable).
    bool IsConsumable() const;
    /// The price as the store shows it; empty when the catalogue lacks the product.
    std::string PriceText() const;
    /// The price as a number; 0 when the catalogue lacks the product.
    float Price() const;
    /// Deletes the flag (flushed) and raises OnUnlockStatusChanged(false).
    void ClearLevel();

    static void Declare(engine::Declaration<ScriptableIAP>& d) {
        d.Field("IAPStatusString", &ScriptableIAP::IAPStatusString);
        d.Field("ProductID", &ScriptableIAP::ProductID);
    }
};

} // namespace game
