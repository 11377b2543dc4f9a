/*
 * Loads the product list from its fixed asset path and finds products by exact identifier in list
 * order, the first match winning.
 */
#include "game/control/StoreCatalog.h"

#include "engine/assets/Assets.h"

namespace game {

const StoreCatalog* StoreCatalog::Main() {
    return engine::Assets::Load<StoreCatalog>(kPath);
}

const StoreCatalog::Product* StoreCatalog::FindProduct(const std::string& productID) const {
    for (const Product& product : Products) {
        if (product.ProductID == productID) {
            return &product;
        }
    }
    return nullptr;
}

} // namespace game
