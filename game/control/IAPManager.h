#pragma once

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The persistent offer-catalogue manager. Stand-in until purchases are built: it keeps itself across
/// scene loads and reports the catalogue when told it arrived.
class IAPManager : public engine::Singleton<IAPManager> {
public:
    /// True once the offer catalogue has arrived.
    bool ProductsReceived() const { return productsReceived_; }
    /// Raised when the catalogue arrives.
    engine::Event<> OnProductsReceived;

    /// The store's answer arriving: sets the flag and raises the event once.
    void ReceiveProducts();

    void Awake() override;

    static void Declare(engine::Declaration<IAPManager>&) {}

private:
    bool productsReceived_ = false;
};

} // namespace game
