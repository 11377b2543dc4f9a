#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/GroundCollectable.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace game {

class ScriptableVehicle;
class ScriptableVehiclePart;

/// A vehicle part lying on a level: collecting it adds the part to its vehicle. Its claim is saved at
/// once by the level item save, and the part count with it.
class CollectableVehiclePart : public GroundCollectable, public ILoadableItem {
public:
    /// Raised when the part is collected or removed as already taken.
    engine::Event<CollectableVehiclePart*> OnVehiclePartCollected;
    /// Taken on this level.
    bool IsClaimed = false;
    /// Where the part's model is shown.
    engine::Ref<engine::Transform> spawnTransform;

    /// The claim is always flushed at once.
    bool ForceInstantSave() const override { return true; }
    /// The aim point of guidance: the pickup itself.
    engine::Transform* TargtetTransform() { return &GetTransform(); }
    /// The vehicle this pickup belongs to (null before Initialize).
    ScriptableVehicle* Vehicle() const;

    /// Remembers the vehicle and shows the part's model under spawnTransform.
    void Initialize(ScriptableVehicle* thisVehicle, ScriptableVehiclePart* thisVehiclePart);
    /// The pickup reached the player: the part is added and stored with the claim, the pickup goes.
    void CollectThis() override;
    /// Taken on an earlier visit of the level: claimed and removed without adding a part.
    void OnLoadRemoveItem() override;

    void Awake() override;

    static void Declare(engine::Declaration<CollectableVehiclePart>& d);

private:
    engine::Ref<ScriptableVehicle> thisVehicle;
};

} // namespace game
