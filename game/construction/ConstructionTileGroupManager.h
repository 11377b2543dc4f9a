#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "engine/tween/Tween.h"

namespace engine {
class SkinnedMeshRenderer;
} // namespace engine

namespace game {

class CleanableGroundPiece;
class ConstructionTileLocation;
class ObjectColorOnOff;
class ScriptableLockCondition;
class TileSectionActivationIndicator;

/// A zone of tiles in the construction scene, unlocked one after another: its stored state, its ground's
/// height and lit look, whether its tiles may be built on, and, for a littered zone, the trash scattered
/// over it and the clean-up that follows.
class ConstructionTileGroupManager : public engine::Behaviour {
public:
    /// The zone's life: locked, unlocked and being cleaned, clean and buildable; previewed and unset.
    enum class TileGroupState {
        Locked = 0,
        PurchasedCleanUp = 1,
        CleanedConstruction = 2,
        Selected = 98,
        Uninitialized = 99,
    };

    /// Pieces scattered over a zone that arrives littered.
    static constexpr int kTrashPieces = 500;
    /// Layer of the zones' ground.
    static constexpr int kGroundLayer = 3;
    /// Layer of what trash may not lie on.
    static constexpr int kNoTrashLayer = 18;

    /// The clean-up progress, 0..1.
    engine::Event<float> OnCleanUpProgressChanged;
    /// The new state, and the zone.
    engine::Event<TileGroupState, ConstructionTileGroupManager*> OnStateChanged;
    /// Raised with a zone entering its clean-up state, and with none when the zone being cleaned leaves it.
    static inline engine::Event<ConstructionTileGroupManager*> OnCurrentCleanUpTileChanged;
    /// Editor-set: the zone's index in the scene; names its stored state.
    int TileGroupIndex = -1;
    /// Editor-set: a residential zone, else commercial.
    bool IsResidential = true;
    /// Editor-set: the zone's tile locations in order, inactive ones included.
    std::vector<engine::Ref<ConstructionTileLocation>> AllTiles;
    /// Editor-set: the stored state a fresh save reads (0 locked; the first zone of a city starts open).
    int FreshSaveState = 0;
    /// Editor-set: the zone arrives littered and is cleaned first.
    bool isTrashTile = true;
    /// Editor-set: the zone's pin on the map.
    engine::Ref<TileSectionActivationIndicator> tileSectionActivationIndicator;
    /// Editor-set: the zone's unlock condition.
    engine::Ref<ScriptableLockCondition> lockCondition;

    /// The zone's state.
    TileGroupState CurrentState() const { return currentState; }
    /// The zone's unlock condition.
    ScriptableLockCondition* LockCondition() const { return lockCondition.Get(); }
    /// The zone's pin.
    TileSectionActivationIndicator* Pin() const { return tileSectionActivationIndicator.Get(); }
    /// The zone's tile locations.
    const std::vector<engine::Ref<ConstructionTileLocation>>& AllTileLocations() const { return AllTiles; }
    /// The clean-up progress, 0..1.
    float CurrentProgress() const { return currentProgress; }
    /// Trash pieces still lying.
    int TrashLeft() const { return static_cast<int>(allTrash.size()); }
    /// The one mesh the scattered trash is drawn with, or null.
    engine::SkinnedMeshRenderer* CombinedTrash() const { return skinnedMeshRenderer.Get(); }
    /// The zone now being cleaned of trash, or none.
    static ConstructionTileGroupManager* CurrentCleanUpTile() { return currentCleanUpTile.Get(); }
    /// Forgets the zone being cleaned and the followers of its change (between tests).
    static void ResetProcessState();

    /// The one way the state changes: stores it, moves the ground, switches looks, colliders and tile
    /// blockers, and starts or ends the clean-up.
    void SetState(TileGroupState state, bool instant);
    /// The condition has been unlocked: the pin shows it and the zone opens.
    void Unlocked(ScriptableLockCondition* condition);
    /// Forwards the condition's unlockability to the pin.
    void OnUnlockableStatusChanged(bool value);
    /// A trash piece has been taken.
    void RemovePiece(CleanableGroundPiece* piece);
    /// Shows or hides the pin.
    void SetPinStatus(bool status);
    /// Random points on the tiles' ground that drift toward nearby samples of high noise value.
    static void GetRandomPositionOnTiles(const std::vector<engine::GameObject*>& tiles, int number,
                                         std::vector<engine::Vector3>& points, float perlinNoisePowerValue,
                                         float gridDensity, float falloffPower);
    /// The zone's tile meshes (children tagged "HexTile").
    const std::vector<engine::GameObject*>& HexTiles() const { return allTiles; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ConstructionTileGroupManager>& d);

private:
    engine::Routine DelayedStart();
    void InitializeLockedState();
    void OpenUnlocked();
    void SubscribeCondition();
    void UnsubscribeCondition();
    void SpawnTrash(int number);
    engine::Routine ScatterOverFrames(int number, engine::Ref<engine::GameObject> holder);
    void QueueGuidance();
    void SetCurrentProgress(float value);
    void DestroyParkedTrash();
    void CombineTrash();
    void ReleaseCombinedTrash();

    static inline engine::Ref<ConstructionTileGroupManager> currentCleanUpTile;

    TileGroupState currentState = TileGroupState::Uninitialized;
    bool didTriggerAdForCleanup = false;
    bool hasInitialized = false;
    std::vector<engine::Ref<CleanableGroundPiece>> allTrash;
    std::vector<engine::Ref<CleanableGroundPiece>> removedTrash;
    std::vector<engine::GameObject*> allTiles;
    std::vector<ObjectColorOnOff*> allObjectColorOnOffs;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    int totalItems = 0;
    int scatterRuns = 0;
    float currentProgress = 0.0f;
    engine::Tween moveTween;
    engine::Ref<ScriptableLockCondition> subscribedCondition;
    engine::EventHandle unlockableHandle = 0;
    engine::EventHandle unlockedHandle = 0;
};

} // namespace game
