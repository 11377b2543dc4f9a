#pragma once

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The persistent manager that tells waiting objects the offer catalogue is available. The catalogue is
/// the game's own (StoreCatalog), so it is ready as soon as the manager is created.
class IAPManager : public engine::Singleton<IAPManager> {
public:
    /// True once the offer catalogue is available. Waiting objects read it before subscribing.
    bool ProductsReceived() const { return productsReceived; }
    void SetProductsReceived(bool received) { productsReceived = received; }
    /// Raised once when the catalogue becomes available.
    engine::Event<> OnProductsReceived;

    void Awake() override;

    static void Declare(engine::Declaration<IAPManager>&) {}

private:
    bool productsReceived = false;
};

} // namespace game
