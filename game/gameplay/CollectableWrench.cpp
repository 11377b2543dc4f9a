/*
 * Adds one wrench when the pickup is taken and removes the object, or just removes it when a load
 * finds it taken before. Both paths set IsClaimed and raise OnWrenchCollected, but the load path
 * adds no currency, plays no sound and does not raise OnClaimed.
 */
#include "game/gameplay/CollectableWrench.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/control/AudioManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/IGameScreens.h"

namespace game {

void CollectableWrench::Declare(engine::Declaration<CollectableWrench>& d) {
    d.Field("collectClip", &CollectableWrench::collectClip);
}

void CollectableWrench::CollectThis() {
    // A wrench already claimed, by a pickup or by the load, pays nothing more if it is touched
    // again before it is gone.
    if (IsClaimed) {
        return;
    }
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (currencies != nullptr && currencies->Wrenches) {
        currencies->Wrenches->IncrementValue(1.0f, std::string("Ground Pickup"), true);
    } else {
        engine::Log::Error("Wrench '" + Name() + "' was collected without a wrench currency");
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->OnWrenchIncrement();
    }
    if (isTutorialActive) {
        onTutorialCompleted.Invoke(this);
    }
    isTutorialCompleted = true;
    OnClaimed.Invoke(this);
    OnWrenchCollected.Invoke(this);
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && collectClip) {
        audio->PlaySoundNow(collectClip, false);
    }
    IsClaimed = true;
    engine::Object::Destroy(&GetGameObject());
}

void CollectableWrench::OnLoadRemoveItem() {
    IsClaimed = true;
    OnWrenchCollected.Invoke(this);
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
