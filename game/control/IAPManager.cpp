#include "game/control/IAPManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void IAPManager::Awake() {
    if (CreateSingleton()) {
        engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    }
}

void IAPManager::ReceiveProducts() {
    if (productsReceived_) {
        return;
    }
    productsReceived_ = true;
    OnProductsReceived.Invoke();
}

} // namespace game
