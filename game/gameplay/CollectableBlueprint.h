#pragma once

#include "engine/core/GameObject.h"
#include "game/gameplay/GroundCollectable.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ScriptableBlueprint;

/// A blueprint slot of a level: the level objectives fill it with a blueprint or remove it; collecting
/// it unlocks the building in the construction mode. Its claim is saved at once.
class CollectableBlueprint : public GroundCollectable, public ILoadableItem {
public:
    /// Raised when collected or removed, also at load.
    engine::Event<CollectableBlueprint*> OnBlueprintCollected;
    /// Taken (or left unfilled) on this level.
    bool IsClaimed = false;
    /// Shows the blueprint's picture.
    engine::Ref<engine::SpriteRenderer> displaySprite;
    /// The plain and the gold look, each with its aura.
    engine::Ref<engine::GameObject> blueprintParent;
    engine::Ref<engine::GameObject> goldprintParent;
    engine::Ref<engine::GameObject> blueprintAuraParent;
    engine::Ref<engine::GameObject> goldprintAuraParent;

    /// The blueprint shown, or null.
    ScriptableBlueprint* Blueprint() const { return thisBlueprint.Get(); }

    /// Shows the blueprint (null: the slot is switched off).
    void Initialize(ScriptableBlueprint* blueprint);
    /// The level leaves the slot unfilled: claimed, so it stays away after a reload, and destroyed.
    void RemoveThis();

    bool ForceInstantSave() const override { return true; }
    void OnLoadRemoveItem() override;
    void Start() override;

    static void Declare(engine::Declaration<CollectableBlueprint>& d);

protected:
    void CollectThis() override;

private:
    engine::Ref<ScriptableBlueprint> thisBlueprint;
};

} // namespace game
