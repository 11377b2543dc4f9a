#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class GameObject;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
struct Sprite;
} // namespace engine

namespace game {

class CollectableWrench;
class FallingBuildingPiece;
class StructureColliderCube;

/// One demolishable structure: counts and weights its hit cubes, shares its value among its chunks,
/// collapses its last few cubes at once, announces every removed cube and its own end, locks against
/// the player's power level and switches between full detail and its low-detail version.
class DestructableStructureController : public engine::Behaviour {
public:
    enum class OverrideValueType { None = 0, Amount = 1, PercentOfUpgrade = 2 };

    /// Progress weight of one cube of a building.
    static constexpr float BuildingColliderWeight = 5.0f;
    /// Height of the drop wrench's jump to the ground.
    static constexpr float WrenchJumpHeight = 4.0f;
    /// Height of a guidance text above the structure.
    static constexpr float YOffsetUsed = 3.5f;

    /// Raised when the guided step on this structure is done.
    engine::Event<DestructableStructureController*> OnTutorialCompleted;
    /// Raised once when the last cube is gone.
    engine::Event<DestructableStructureController*> OnBuildingDestroyed;
    /// Raised for every removed cube, before the collapse check.
    engine::Event<DestructableStructureController*> OnColliderCubeRemoved;

    /// Power level the player needs ("LockedAdditionalPower" is added at creation).
    int StructureLevel = 0;
    /// Negative: never locked; otherwise the level relative to the level's adder.
    int RelativeStructureLevel = 0;
    /// Analytics id of a building; -1 sends no building events.
    int GameAnalyticsStructureEventNumberID = -1;
    /// The value is fixed by thisOverrideValueType and not by the level's share.
    bool OverrideValue = false;
    /// Added to the vehicle's damage on this structure's cubes.
    float BonusDamageAdder = 0.0f;
    OverrideValueType thisOverrideValueType = OverrideValueType::None;
    /// The value for Amount; the factor of the level value for PercentOfUpgrade.
    float overrideValue = 0.0f;
    float overridePercent = 0.0f;
    /// Cube and chunk options.
    bool AllowOptimizedFalling = false;
    bool ForceQuickFall = false;
    bool IsBuilding = false;
    bool ForceUseDust = false;
    bool ForceNoGems = false;
    /// Shown in the unlock pop-up when the structure becomes breakable.
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    /// The chunks' extent, and grown by 6 and by 12.
    engine::Bounds BuildingBounds;
    engine::Bounds BuildingBoundsExpanded;
    engine::Bounds BuildingBoundsExpandedSoftZone;
    /// The value last given by SetValue.
    float TotalValue = 0.0f;
    /// Sum of the cube weights, and the number of cube entries at creation.
    float TotalWeightedNumberOfColliders = 0.0f;
    int TotalNumberOfColliders = 0;
    /// The guidance arrow or a tutorial text points here.
    bool IsTutorialActive = false;
    /// The tutorial step ends at the first broken cube.
    bool TutorialCompleteOnFirstBreak = false;
    bool IsTutorialCompleted = false;
    /// The last cube is gone.
    bool IsBuildingDestroyed = false;
    /// The low-detail version, and the parents of the chunks and of the cubes.
    engine::Ref<engine::GameObject> lodParentObject;
    engine::Ref<engine::Transform> buildingChunkParent;
    engine::Ref<engine::Transform> buildingColliderParent;
    /// Renderers of the low-detail version, which take the locked look too.
    std::vector<engine::Ref<engine::Renderer>> allLODRenderers;
    /// Added to BuildingColliderWeight for each cube of a building.
    float additionalBuildingWeightTowardsLevelProgressAdder = 0.0f;
    /// The live cubes; removed cubes leave it.
    std::vector<engine::Ref<StructureColliderCube>> allColliderCubes;
    /// The chunks, and the roof chunks.
    std::vector<engine::Ref<FallingBuildingPiece>> fallingPieces;
    std::vector<engine::Ref<FallingBuildingPiece>> allRoofPieces;
    /// The wrench that drops when the structure is destroyed, and where it lands (x and z).
    engine::Ref<CollectableWrench> attachedDropWrench;
    engine::Vector3 wrenchDropPosition;
    /// Gem drops requested by the level objectives.
    int GemDropNumber = 0;
    /// Weight in the level's value share.
    float netVolume = 0.0f;
    /// The editor's chunk count, the divisor of the chunk value.
    int numFallingPieces = 0;
    /// Builds its own combined mesh even when it shares a container.
    bool forceSoloMeshGeneration = false;
    /// Least divisor of the chunk value.
    int minFalling = 10;

    /// A drop wrench is attached.
    bool HasWrench() const { return attachedDropWrench.Get() != nullptr; }
    /// Number of cubes left.
    int CurrentColliders() const { return static_cast<int>(allColliderCubes.size()); }
    /// The structure's weight in the level's value share.
    float NetVolume() const { return netVolume; }
    /// True while the full-detail version is on.
    bool IsActive() const { return isActive_; }
    /// The last on/off request.
    bool IsActiveDesiredState() const { return isActiveDesiredState_; }
    /// False while the locked look is on.
    bool CurrentMaterialStatus() const { return currentMaterialStatus_; }
    /// Number of cubes left at which the rest collapse.
    int CubeClearNumber() const { return cubeClearNumber_; }
    /// The combined renderer of the chunks, once built.
    engine::SkinnedMeshRenderer* CombinedRenderer() const { return skinnedMeshRenderer_.Get(); }
    /// The structure's own transform (the guidance arrow's aim).
    engine::Transform& TargtetTransform() { return GetTransform(); }

    /// Counts a removed cube (null: a missing entry) and may collapse the rest or end the structure.
    void RemoveCube(StructureColliderCube* cube);
    /// Kills every cube left; with checkIfActive not while the vehicle is near.
    void CollapseThis(bool checkIfActive);
    /// Shares the value among the chunks.
    void SetValue(float value, bool isInitialization);
    /// Replaces the required power level (the caller then calls OnPlayerLevelChanged).
    void SetStructureLevel(int level) { StructureLevel = level; }
    /// Re-evaluates lock and cube modes for a power level.
    void OnPlayerLevelChanged(int level);
    /// Re-evaluates with the player's current level (the max-power powerup started or ended).
    void PowerUpgradeStatusChanged();
    /// The vehicle model changed: cube modes again.
    void VehicleGraphicChanged();
    /// Makes that many drawn cubes drop a gem when they go (a cube drawn twice drops two).
    void AddGemDropNumber(int number);
    /// A drawn cube went: one gem appears above it.
    void DropGem(StructureColliderCube* cube);
    /// The structure is gone: the drop wrench shows, jumps to its landing point and becomes collectable.
    void AnimateWrench();
    /// Switches between full detail and the low-detail version.
    void SetEnabledStatus(bool status, bool forceChange, float forceTimer);
    /// Switches the locked look.
    void SetMaterialActiveStatus(bool status);
    /// The chunks' extent.
    void GenerateBounds();
    /// Builds the combined renderer of the chunks once, while active.
    void TryGenerateCombinedMesh();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<DestructableStructureController>& d);

private:
    engine::Routine StartSequence();
    engine::Routine SleepStandingChunks();
    float CubeWeight() const;
    int PlayerLevel() const;
    void AnnounceCleared() const;
    void QueueWrenchArrow(CollectableWrench& wrench) const;

    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer_;
    std::vector<std::pair<StructureColliderCube*, engine::EventHandle>> cubeHandles_;
    std::vector<std::pair<engine::Ref<StructureColliderCube>, engine::EventHandle>> gemHandles_;
    engine::EventHandle levelHandle_{};
    engine::EventHandle graphicHandle_{};
    float forceDelayChangeEnabledStatusTimer_ = 0.0f;
    float totalAliveTimer_ = 0.0f;
    // A structure that ends within its first second (claimed by a loaded save) raises no banner.
    float notificationDelay_ = 1.0f;
    int cubeClearNumber_ = 0;
    bool isActive_ = false;
    bool isActiveDesiredState_ = false;
    bool isClearingCubes_ = false;
    bool hasBrokenCube_ = false;
    bool currentMaterialStatus_ = true;
    bool hasInitialized_ = false;
    bool startedBuildingEvent_ = false;
};

} // namespace game
