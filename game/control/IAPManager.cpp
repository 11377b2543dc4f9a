/*
 * The flag is set before the event, so a listener that asks ProductsReceived during it gets true.
 */
#include "game/control/IAPManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void IAPManager::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    productsReceived = true;
    OnProductsReceived.Invoke();
}

} // namespace game
