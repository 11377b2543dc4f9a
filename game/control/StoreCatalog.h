#pragma once

#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// What the store sells: each product's identifier, kind, price text and price. The game's own stand-in for a
/// platform store's product list, read from the data asset at kPath.
class StoreCatalog : public engine::ScriptableObject {
public:
    /// A consumable is bought again and again (currency packs); the other kinds unlock once.
    enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

    /// One product of the store.
    struct Product {
        /// The identifier that offers name in their ProductID.
        std::string ProductID;
        /// Its kind.
        ProductType Type = ProductType::Consumable;
        /// The price as the store shows it ("$4.99").
        std::string PriceText;
        /// The same price as a number, for sums and savings.
        float Price = 0.0f;

        static void Declare(engine::Declaration<Product>& d) {
            d.Field("ProductID", &Product::ProductID);
            d.Field("Type", &Product::Type);
            d.Field("PriceText", &Product::PriceText);
            d.Field("Price", &Product::Price);
        }
    };

    /// Where the game's catalogue lives.
    static constexpr const char* kPath = "data/StoreCatalog";

    /// Every product on sale.
    std::vector<Product> Products;

    /// The game's catalogue (loaded on first use); null, logged, when it is missing.
    static const StoreCatalog* Main();
    /// The product with that identifier, or null.
    const Product* FindProduct(const std::string& productID) const;

    static void Declare(engine::Declaration<StoreCatalog>& d) {
        d.Field("Products", &StoreCatalog::Products);
    }
};

} // namespace game
