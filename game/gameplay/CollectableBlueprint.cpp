/*
 * Carries a blueprint pickup from being filled to being gone. Initialize decides whether the slot
 * shows at all and which look it wears; after that the object ends in one of three ways:
 * collected, removed as unfilled, or removed at load. Each ending sets IsClaimed, raises
 * OnBlueprintCollected and destroys the game object, but only collecting unlocks the blueprint and
 * raises the stored count.
 */
#include "game/gameplay/CollectableBlueprint.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/ControlKeys.h"
#include "game/control/IGameScreens.h"
#include "game/control/WorldMetaConstructionManager.h"

namespace game {

void CollectableBlueprint::Declare(engine::Declaration<CollectableBlueprint>& d) {
    d.Field("displaySprite", &CollectableBlueprint::displaySprite);
    d.Field("blueprintParent", &CollectableBlueprint::blueprintParent);
    d.Field("goldprintParent", &CollectableBlueprint::goldprintParent);
    d.Field("blueprintAuraParent", &CollectableBlueprint::blueprintAuraParent);
    d.Field("goldprintAuraParent", &CollectableBlueprint::goldprintAuraParent);
}

// Puts the pickup at world height 0 and keeps x and z, so one placed at y 1.3 ends up at y 0.
void CollectableBlueprint::Start() {
    engine::Vector3 position = GetTransform().Position();
    position.y = 0.0f;
    GetTransform().SetPosition(position);
}

void CollectableBlueprint::Initialize(ScriptableBlueprint* blueprint) {
    GetGameObject().SetActive(blueprint != nullptr);
    if (blueprint == nullptr) {
        return;
    }
    thisBlueprint = blueprint;
    if (engine::SpriteRenderer* sprite = displaySprite.Get()) {
        sprite->SetSprite(blueprint->DisplaySprite);
    }
    const bool gold = blueprint->ThisBlueprintType == ScriptableBlueprint::BlueprintType::Gold;
    // The two looks are switched in opposite directions, so a slot filled again with the other
    // type never shows both. Looks left unset are skipped.
    for (const auto* look : {&goldprintParent, &goldprintAuraParent}) {
        if (*look) {
            (*look)->SetActive(gold);
        }
    }
    for (const auto* look : {&blueprintParent, &blueprintAuraParent}) {
        if (*look) {
            (*look)->SetActive(!gold);
        }
    }
}

void CollectableBlueprint::CollectThis() {
    if (IsClaimed) {
        return;
    }
    OnClaimed.Invoke(this);
    OnBlueprintCollected.Invoke(this);
    // Without a blueprint nothing is unlocked or shown, but the pickup is still claimed and
    // destroyed below.
    if (ScriptableBlueprint* blueprint = thisBlueprint.Get()) {
        blueprint->UnlockThis();
        if (WorldMetaConstructionManager* meta = WorldMetaConstructionManager::Instance()) {
            meta->AddBlueprint(blueprint);
        }
        if (IGameScreens* screens = IGameScreens::Current()) {
            screens->ShowBlueprintUnlock(*blueprint);
        }
    } else {
        engine::Log::Error("Blueprint pickup '" + Name() + "' was collected without a blueprint");
    }
    engine::Prefs::SetInt(ControlKeys::NumBPCollectedNew,
                          engine::Prefs::GetInt(ControlKeys::NumBPCollectedNew, 0) + 1);
    IsClaimed = true;
    engine::Object::Destroy(&GetGameObject());
}

void CollectableBlueprint::RemoveThis() {
    OnClaimed.Invoke(this);
    OnBlueprintCollected.Invoke(this);
    IsClaimed = true;
    engine::Object::Destroy(&GetGameObject());
}

// Unlike the other two endings, this one does not raise OnClaimed.
void CollectableBlueprint::OnLoadRemoveItem() {
    IsClaimed = true;
    OnBlueprintCollected.Invoke(this);
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
