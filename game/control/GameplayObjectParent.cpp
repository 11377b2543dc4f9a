/*
 * Start shows the object as for a status of false, then every OnActiveStatusChanged event of the
 * manager switches it again; without a manager the first state stays.
 */
#include "game/control/GameplayObjectParent.h"

#include "engine/core/GameObject.h"
#include "game/control/WorldMetaConstructionManager.h"

namespace game {

void GameplayObjectParent::Start() {
    GetGameObject().SetActive(!isConstruction);
    if (WorldMetaConstructionManager* manager = WorldMetaConstructionManager::Instance()) {
        manager->OnActiveStatusChanged.Add(this, [this](bool status) { SetActiveStatus(status); });
    }
}

void GameplayObjectParent::SetActiveStatus(bool status) {
    GetGameObject().SetActive(isConstruction == status);
}

} // namespace game
