/*
 * Ends a quest item's pickup: collecting marks it, tells the listeners and plays sound and effect,
 * while removal at load just hides and marks it.
 */
#include "game/gameplay/CollectableQuestItem.h"

#include "engine/core/GameObject.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/control/IGameScreens.h"

namespace game {

void CollectableQuestItem::Declare(engine::Declaration<CollectableQuestItem>& d) {
    d.Field("wrapper", &CollectableQuestItem::wrapper);
}

void CollectableQuestItem::CollectThis() {
    IsCollected = true;
    OnClaimed.Invoke(this);
    if (AudioSourceWrapper* sound = wrapper.Get()) {
        // Detached, the sound's object is not switched off or destroyed along with the item.
        sound->GetTransform().SetParent(nullptr);
        sound->Play();
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->PlayGoldExplode(false);
    }
}

void CollectableQuestItem::OnLoadRemoveItem() {
    GetGameObject().SetActive(false);
    IsCollected = true;
}

} // namespace game
