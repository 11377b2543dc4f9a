#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace game {

class DestructableStructureController;

/// One golden structure slot of the bonus zone: spawns a golden copy of its structure unless the zone's
/// save says it was destroyed. Its claim is made when the copy is gone.
class RVGoldenInstanceSpawner : public engine::Behaviour, public ILoadableItem {
public:
    /// Level data: the structure template and whether its claim is written at once.
    engine::Ref<engine::Template> spawnObject;
    bool forceInstantSave = false;

    /// The structure is gone (this visit or an earlier one).
    bool Destroyed() const { return destroyed; }
    /// The live copy, or null.
    engine::GameObject* SpawnedObject() const { return spawnedObject.Get(); }

    /// Spawns the golden copy at the slot; false (and no structure) when it was destroyed.
    bool TrySpawnStructure(DestructableStructureController*& structure);

    bool ForceInstantSave() const override { return forceInstantSave; }
    void OnLoadRemoveItem() override;

    void OnDestroy() override;

    static void Declare(engine::Declaration<RVGoldenInstanceSpawner>& d);

private:
    void BuildingDestroyed();

    bool destroyed = false;
    engine::Ref<engine::GameObject> spawnedObject;
    engine::Ref<DestructableStructureController> spawnedStructure;
    engine::EventHandle destroyedHandle = 0;
};

} // namespace game
