/*
 * Runs one breakable structure from standing to cleared, driven by the OnDestroyed events of its
 * collider cubes. A removed cube goes through RemoveCube, which reports progress, starts
 * CollapseThis when few cubes are left and finishes the structure once the list is empty.
 * SetEnabledStatus switches between the LOD object and the real chunks and colliders, and a
 * structure with a broken cube stays on the chunks. Awake must hook the cubes and take the counts
 * before StartSequence drops missing ones, and hasInitialized_ holds back collapses until that is
 * done.
 */
#include "game/gameplay/DestructableStructureController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/control/AudioManager.h"
#include "game/control/CameraControl.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/GameManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/CompressableMeshItem.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "game/gameplay/OnOffMaterialStatusController.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/gameplay/StructurePlayer.h"
#include "game/ui/LargeNotificationCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UnlockBuildingCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"

namespace game {
namespace {

// Structures of fewer cubes never collapse early; the collapse starts at a tenth of the cubes, at least 2.
constexpr int kLeastCollapsingCubes = 3;
constexpr int kLeastClearNumber = 2;
constexpr float kClearShare = 0.1f;
// Building analytics wait for this much life, so cubes claimed by a loaded save send nothing.
constexpr float kAnalyticsAliveTime = 0.5f;
// The level counted while the max-power powerup unlocks everything.
constexpr int kMaxPowerLevel = 99999;
// The bounds grow by this much in each dimension, twice.
constexpr float kBoundsGrowth = 6.0f;
// A dropped gem appears this far above its cube.
constexpr float kGemDropHeight = 1.5f;
// The drop wrench first rises this far in this time, then jumps to the ground in the other.
constexpr float kWrenchRiseHeight = 1.5f;
constexpr float kWrenchRiseSeconds = 0.5f;
constexpr float kWrenchJumpSeconds = 1.5f;
// A landed drop wrench ranks above the first-level tutorial's steps on the guidance arrow.
constexpr int kWrenchArrowPriority = 15;

} // namespace

void DestructableStructureController::Declare(engine::Declaration<DestructableStructureController>& d) {
    using S = DestructableStructureController;
    d.Field("StructureLevel", &S::StructureLevel);
    d.Field("RelativeStructureLevel", &S::RelativeStructureLevel);
    d.Field("GameAnalyticsStructureEventNumberID", &S::GameAnalyticsStructureEventNumberID);
    d.Field("OverrideValue", &S::OverrideValue);
    d.Field("BonusDamageAdder", &S::BonusDamageAdder);
    d.Field("thisOverrideValueType", &S::thisOverrideValueType);
    d.Field("overrideValue", &S::overrideValue);
    d.Field("overridePercent", &S::overridePercent);
    d.Field("AllowOptimizedFalling", &S::AllowOptimizedFalling);
    d.Field("ForceQuickFall", &S::ForceQuickFall);
    d.Field("IsBuilding", &S::IsBuilding);
    d.Field("ForceUseDust", &S::ForceUseDust);
    d.Field("ForceNoGems", &S::ForceNoGems);
    d.Field("DisplaySprite", &S::DisplaySprite);
    d.Field("allLODRenderers", &S::allLODRenderers);
    d.Field("TutorialCompleteOnFirstBreak", &S::TutorialCompleteOnFirstBreak);
    d.Field("lodParentObject", &S::lodParentObject);
    d.Field("buildingChunkParent", &S::buildingChunkParent);
    d.Field("buildingColliderParent", &S::buildingColliderParent);
    d.Field("additionalBuildingWeightTowardsLevelProgressAdder",
            &S::additionalBuildingWeightTowardsLevelProgressAdder);
    d.Field("allColliderCubes", &S::allColliderCubes);
    d.Field("fallingPieces", &S::fallingPieces);
    d.Field("allRoofPieces", &S::allRoofPieces);
    d.Field("netVolume", &S::netVolume);
    d.Field("numFallingPieces", &S::numFallingPieces);
    d.Field("forceSoloMeshGeneration", &S::forceSoloMeshGeneration);
    d.Field("minFalling", &S::minFalling);
    d.Field("attachedDropWrench", &S::attachedDropWrench);
    d.Field("wrenchDropPosition", &S::wrenchDropPosition);
}

// The adder counts for buildings alone. Any other structure weighs 1 per cube, so 12 cubes give it
// a weighted total of 12.
float DestructableStructureController::CubeWeight() const {
    return IsBuilding ? BuildingColliderWeight + additionalBuildingWeightTowardsLevelProgressAdder : 1.0f;
}

int DestructableStructureController::PlayerLevel() const {
    const StructurePlayer* player = StructurePlayer::Current();
    return player != nullptr ? player->PowerLevel() : 0;
}

void DestructableStructureController::Awake() {
    // The saved extra power raises the level this structure demands. It has to be added before
    // StartSequence compares StructureLevel with the player's level.
    StructureLevel += engine::Prefs::GetInt(ControlKeys::LockedAdditionalPower, 0);
    // The wrench stays hidden and cannot be taken until the structure is cleared: AnimateWrench
    // shows it, and the end of its jump makes it collectable.
    if (CollectableWrench* wrench = attachedDropWrench.Get()) {
        wrench->IsCollectable = false;
        wrench->GetGameObject().SetActive(false);
    }
    for (const engine::Ref<StructureColliderCube>& cube : allColliderCubes) {
        // Empty entries count towards the totals as well, because StartSequence later reports each
        // of them as a removed cube through RemoveCube(nullptr). Skipping them here would make the
        // removed cubes outnumber the total.
        ++TotalNumberOfColliders;
        TotalWeightedNumberOfColliders += CubeWeight();
        if (cube) {
            cubeHandles_.emplace_back(
                cube.Get(),
                cube->OnDestroyed.Add(this, [this](StructureColliderCube* removed) { RemoveCube(removed); }));
        }
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : fallingPieces) {
        if (piece) {
            piece->InitializeAwake();
        }
    }
    // Fixed once from the full list: 45 cubes give ceil(4.5) = 5, while 8 cubes give ceil(0.8) =
    // 1, which is raised to 2. RemoveCube compares the cubes still standing with this number.
    cubeClearNumber_ =
        std::max(kLeastClearNumber,
                 static_cast<int>(std::ceil(kClearShare * static_cast<float>(allColliderCubes.size()))));
}

void DestructableStructureController::Start() {
    StartRoutine(StartSequence());
}

engine::Routine DestructableStructureController::StartSequence() {
    engine::Ref<DestructableStructureController> self(this);
    for (const engine::Ref<FallingBuildingPiece>& piece : fallingPieces) {
        if (piece) {
            piece->InitializeStart();
        }
    }
    for (CompressableMeshItem* item : GetComponentsInChildren<CompressableMeshItem>(true)) {
        item->Initialize();
    }
    if (PlayerController* controller = PlayerController::Instance()) {
        if (PlayerFadeController* fade = controller->GetPlayerFadeController()) {
            fade->AddStructure(this);
        }
    }
    if (StructurePlayer* player = StructurePlayer::Current()) {
        graphicHandle_ = player->OnVehicleGraphicChanged.Add(this, [this] { VehicleGraphicChanged(); });
    }
    // The override is applied with the initialization flag, since SetValue turns away other
    // callers while OverrideValue is set. For PercentOfUpgrade, a level value of 200 and an
    // overridePercent of 0.5 give 100.
    if (OverrideValue) {
        if (thisOverrideValueType == OverrideValueType::PercentOfUpgrade) {
            const GameManager* manager = GameManager::Instance();
            SetValue((manager != nullptr ? manager->GetLevelValue(-1) : 0.0f) * overridePercent, true);
        } else if (thisOverrideValueType == OverrideValueType::Amount) {
            SetValue(overrideValue, true);
        }
    }
    TryGenerateCombinedMesh();
    const int level = PlayerLevel();
    // Walks from the end because both removal branches shorten the list, which leaves the lower
    // indices valid. hasInitialized_ is still false here, so cubes missing or destroyed by now are
    // counted as removed without starting a collapse or camera feedback.
    for (int i = static_cast<int>(allColliderCubes.size()) - 1; i >= 0; --i) {
        StructureColliderCube* cube = allColliderCubes[static_cast<std::size_t>(i)].Get();
        if (cube == nullptr) {
            // RemoveCube cannot find an empty entry by its pointer, so the entry is erased here
            // and the call does the rest of the bookkeeping.
            allColliderCubes.erase(allColliderCubes.begin() + i);
            RemoveCube(nullptr);
        } else if (cube->IsDestroyed) {
            RemoveCube(cube);
        } else {
            cube->SetLevelDelta(level);
        }
    }
    if (StructurePlayer* player = StructurePlayer::Current()) {
        levelHandle_ = player->OnPowerLevelChanged.Add(this, [this] { PowerUpgradeStatusChanged(); });
    }
    if (level < StructureLevel && RelativeStructureLevel >= 0) {
        SetMaterialActiveStatus(false);
    }
    // Forced, so that the LOD object, chunks and colliders are brought in line even if isActive_
    // already holds the wanted value. A structure that lost a cube above starts on its chunks, an
    // untouched one on its LOD object.
    SetEnabledStatus(hasBrokenCube_, true, 0.0f);
    hasInitialized_ = true;
    // The cubes and the material were set from the plain level above. With the powerup already
    // running they are set again, because OnPlayerLevelChanged swaps in kMaxPowerLevel.
    if (const StructurePlayer* player = StructurePlayer::Current();
        player != nullptr && player->IsMaxPowerActive()) {
        PowerUpgradeStatusChanged();
    }
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForNextFrame();
    co_await engine::WaitForEndOfFrame();
    // The structure may be destroyed during these waits, so the routine goes on through the
    // reference and not through this.
    if (self) {
        self->GenerateBounds();
    }
}

// Called when a cube is destroyed and by StartSequence for cubes found missing or destroyed; cube
// is null for a missing one. The order matters: the cube leaves the list first, so that the
// listeners, the collapse test and the test for an empty list all see what is left.
void DestructableStructureController::RemoveCube(StructureColliderCube* cube) {
    if (cube != nullptr) {
        for (auto it = cubeHandles_.begin(); it != cubeHandles_.end(); ++it) {
            if (it->first == cube) {
                cube->OnDestroyed.Remove(it->second);
                cubeHandles_.erase(it);
                break;
            }
        }
        std::erase_if(allColliderCubes, [cube](const engine::Ref<StructureColliderCube>& listed) {
            return listed.Get() == cube;
        });
    }
    const bool building =
        IsBuilding && GameAnalyticsStructureEventNumberID != -1 && totalAliveTimer_ > kAnalyticsAliveTime;
    if (!hasBrokenCube_ && building && !startedBuildingEvent_) {
        startedBuildingEvent_ = true;
        GameAnalyticsEventManager::StartBuilding(GameAnalyticsStructureEventNumberID);
    }
    hasBrokenCube_ = true;
    OnColliderCubeRemoved.Invoke(this);
    // During a collapse each killed cube comes back here, and isClearingCubes_ keeps those calls
    // from starting another collapse or more camera feedback.
    if (hasInitialized_ && !isClearingCubes_) {
        // With 45 cubes the clear number is 5, so the collapse starts when CurrentColliders() is
        // down to 5. With 3 cubes it is 2, so the first broken cube already brings the rest down;
        // a structure of 2 cubes has to be broken cube by cube.
        const bool collapses =
            TotalNumberOfColliders >= kLeastCollapsingCubes && CurrentColliders() <= cubeClearNumber_;
        if (collapses) {
            CollapseThis(false);
        }
        if (CameraControl* camera = CameraControl::Instance()) {
            camera->PlayFeedback(collapses && IsBuilding);
        }
    }
    if (IsTutorialActive && TutorialCompleteOnFirstBreak) {
        IsTutorialCompleted = true;
        OnTutorialCompleted.Invoke(this);
    }
    // CollapseThis runs nested inside this call, and the kill of the last cube finishes the
    // structure there. When the outer call gets here the list is empty but IsBuildingDestroyed is
    // set, so the ending below does not run twice.
    if (!allColliderCubes.empty() || IsBuildingDestroyed) {
        return;
    }
    if (IsTutorialActive) {
        OnTutorialCompleted.Invoke(this);
    }
    IsTutorialCompleted = true;
    IsBuildingDestroyed = true;
    if (GameManager* manager = GameManager::Instance()) {
        manager->CheckForMagnet();
    }
    if (building) {
        GameAnalyticsEventManager::CompleteBuilding(GameAnalyticsStructureEventNumberID);
    }
    if (notificationDelay_ <= 0.0f && IsBuilding) {
        AnnounceCleared();
    }
    if (HasWrench()) {
        AnimateWrench();
    }
    // Raised last, so listeners find IsBuildingDestroyed set and the wrench already on its way.
    OnBuildingDestroyed.Invoke(this);
}

// Spreads the gems over cubes drawn at random. The same cube can be drawn more than once; it then
// has one handler per draw and drops that many gems. With no cubes left the number is stored but
// nothing is hooked.
void DestructableStructureController::AddGemDropNumber(int number) {
    GemDropNumber = number;
    if (allColliderCubes.empty()) {
        return;
    }
    for (int i = 0; i < number; ++i) {
        const auto& cube = allColliderCubes[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(allColliderCubes.size())))];
        if (cube) {
            gemHandles_.emplace_back(
                cube, cube->OnDestroyed.Add(this, [this](StructureColliderCube* gone) { DropGem(gone); }));
        }
    }
}

void DestructableStructureController::DropGem(StructureColliderCube* cube) {
    // One entry stands for one gem. Taking out the first entry of this cube and its handler leaves
    // any further entry of the same cube for its own call.
    const auto entry = std::find_if(gemHandles_.begin(), gemHandles_.end(),
                                    [cube](const auto& handle) { return handle.first.Get() == cube; });
    if (entry == gemHandles_.end() || cube == nullptr) {
        return;
    }
    cube->OnDestroyed.Remove(entry->second);
    gemHandles_.erase(entry);
    GameObjectReferenceManager* references = GameObjectReferenceManager::Instance();
    const engine::Template* gem = references != nullptr ? references->CollectableGemPrefab.Get() : nullptr;
    if (gem == nullptr) {
        engine::Log::Error("Structure '" + Name() + "' has a gem to drop but no gem template is set");
        return;
    }
    engine::Instantiate(*gem, cube->GetTransform().Position() + engine::Vector3(0.0f, kGemDropHeight, 0.0f),
                        cube->GetTransform().Rotation());
}

void DestructableStructureController::AnimateWrench() {
    CollectableWrench* wrench = attachedDropWrench.Get();
    if (wrench == nullptr) {
        return;
    }
    wrench->GetGameObject().SetActive(true);
    engine::Transform& at = wrench->GetTransform();
    // The landing spot is an offset from the structure in x and z, always at height 0; the y of
    // wrenchDropPosition is not used. A structure at (10, 4, 20) with a drop position of (2, 5,
    // -3) lands its wrench at (12, 0, 17).
    const engine::Vector3 landing(GetTransform().Position().x + wrenchDropPosition.x, 0.0f,
                                  GetTransform().Position().z + wrenchDropPosition.z);
    engine::Ref<CollectableWrench> drop(wrench);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(
        engine::DOMove(at, at.Position() + engine::Vector3(0.0f, kWrenchRiseHeight, 0.0f), kWrenchRiseSeconds)
            .SetEase(engine::Ease::OutElastic));
    sequence.Append(
        engine::DOJump(at, landing, WrenchJumpHeight, 1, kWrenchJumpSeconds).SetEase(engine::Ease::OutQuad));
    engine::Ref<DestructableStructureController> self(this);
    // Runs after 0.5 + 1.5 = 2 seconds, when the wrench or the structure may be gone, hence the
    // two references. The wrench becomes collectable even without the structure; just the guidance
    // arrow needs both.
    sequence.OnComplete([drop, self] {
        CollectableWrench* landed = drop.Get();
        if (landed == nullptr) {
            return;
        }
        landed->IsCollectable = true;
        if (self) {
            self->QueueWrenchArrow(*landed);
        }
    });
}

void DestructableStructureController::QueueWrenchArrow(CollectableWrench& wrench) const {
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerTutorialController* tutorial = player->GetPlayerTutorialController()) {
            tutorial->EnqueueArrowTarget(&wrench, GameplayArrow::ArrowType::Wrench, kWrenchArrowPriority);
        }
    }
}

void DestructableStructureController::AnnounceCleared() const {
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        if (LargeNotificationCanvas* notice = screens->ActivateCanvas<LargeNotificationCanvas>()) {
            notice->TriggerBuildingCleared();
        }
    }
}

// With checkIfActive set, a structure that is wanted active is left standing. A structure already
// collapsing or cleared is left alone in either case.
void DestructableStructureController::CollapseThis(bool checkIfActive) {
    if (isClearingCubes_ || IsBuildingDestroyed || (checkIfActive && isActiveDesiredState_)) {
        return;
    }
    // A structure still showing its LOD object is switched to chunks and colliders first, so that
    // the real pieces are there to fall.
    if (!isActive_) {
        SetEnabledStatus(true, true, 0.0f);
    }
    // Has to be set before the first kill, because the kills re-enter RemoveCube.
    isClearingCubes_ = true;
    if (IsBuilding) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayCollapseClip();
        }
    }
    // Each kill comes back through RemoveCube, which takes the cube out of the list.
    const std::vector<engine::Ref<StructureColliderCube>> cubes = allColliderCubes;
    // Goes over the copy, as the member list shrinks under the loop. A cube that is destroyed
    // along the way reads as null and is skipped.
    for (auto it = cubes.rbegin(); it != cubes.rend(); ++it) {
        if (StructureColliderCube* cube = it->Get()) {
            cube->KillThis();
        }
    }
}

void DestructableStructureController::SetValue(float value, bool isInitialization) {
    if (OverrideValue && !isInitialization) {
        return;
    }
    TotalValue = value;
    // Divides by at least minFalling, which limits what one piece of a small structure is worth. A
    // value of 100 over 4 pieces with minFalling 10 gives 10 per piece, not 25. Pieces destroyed
    // on landing get no value.
    const float share = value / static_cast<float>(std::max(numFallingPieces, minFalling));
    for (const engine::Ref<FallingBuildingPiece>& piece : fallingPieces) {
        if (piece && !piece->DestroyOnLanding) {
            piece->SetValue(share);
        }
    }
}

void DestructableStructureController::OnPlayerLevelChanged(int level) {
    if (const StructurePlayer* player = StructurePlayer::Current();
        player != nullptr && player->IsMaxPowerActive()) {
        level = kMaxPowerLevel;
    }
    // A negative RelativeStructureLevel keeps the active look at any player level. Otherwise a
    // structure of level 5 turns active when the player reaches 5.
    SetMaterialActiveStatus(level >= StructureLevel || RelativeStructureLevel < 0);
    for (const engine::Ref<StructureColliderCube>& cube : allColliderCubes) {
        if (cube && !cube->IsDestroyed) {
            cube->SetLevelDelta(level);
        }
    }
}

void DestructableStructureController::PowerUpgradeStatusChanged() {
    OnPlayerLevelChanged(PlayerLevel());
}

void DestructableStructureController::VehicleGraphicChanged() {
    const int level = PlayerLevel();
    for (const engine::Ref<StructureColliderCube>& cube : allColliderCubes) {
        if (cube && !cube->IsDestroyed) {
            cube->SetLevelDelta(level);
        }
    }
}

void DestructableStructureController::SetEnabledStatus(bool status, bool forceChange, float forceTimer) {
    TryGenerateCombinedMesh();
    // The wish is recorded even if the change is refused below, because CollapseThis goes by the
    // wanted state and not by the current one.
    isActiveDesiredState_ = status;
    // A broken structure cannot go back to its LOD object, which would show it whole again. A
    // running delay refuses even a forced change.
    if ((hasBrokenCube_ && !status) || (status == isActive_ && !forceChange) ||
        forceDelayChangeEnabledStatusTimer_ > 0.0f) {
        return;
    }
    // A forceTimer of 2 locks the state chosen here for 2 seconds, counted down in Update; 0 sets
    // no lock.
    forceDelayChangeEnabledStatusTimer_ = forceTimer;
    isActive_ = status;
    // The LOD object is the opposite of everything below: it shows while the combined mesh,
    // colliders and chunks are off.
    if (lodParentObject) {
        lodParentObject->SetActive(!status);
    }
    if (skinnedMeshRenderer_) {
        skinnedMeshRenderer_->SetEnabled(status);
    }
    if (buildingColliderParent) {
        buildingColliderParent->GetGameObject().SetActive(status);
    }
    if (buildingChunkParent) {
        buildingChunkParent->GetGameObject().SetActive(status);
    }
    if (status) {
        StartRoutine(SleepStandingChunks());
    }
}

engine::Routine DestructableStructureController::SleepStandingChunks() {
    // Kinematic bodies never fall asleep by themselves, and an awake one costs every physics step; a
    // standing chunk does not move until it is released (which wakes it), so it sleeps from the first
    // step that has taken it into the world.
    engine::Ref<DestructableStructureController> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self) {
        co_return;
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : self->fallingPieces) {
        if (piece && !piece->HasDisconnected && piece->Rigidbody && piece->Rigidbody->IsKinematic()) {
            piece->Rigidbody->Sleep();
        }
    }
}

void DestructableStructureController::SetMaterialActiveStatus(bool status) {
    // Level changes that do not cross this structure's threshold end here, so its sprite is not
    // queued for the unlock screen again.
    if (status == currentMaterialStatus_) {
        return;
    }
    // Tried before the looks are set, so that a combined renderer made now is among those that get
    // the new status.
    TryGenerateCombinedMesh();
    currentMaterialStatus_ = status;
    const StructurePlayer* player = StructurePlayer::Current();
    // Max power turns structures active without announcing them as unlocked.
    if (status && DisplaySprite && (player == nullptr || !player->IsMaxPowerActive())) {
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            if (UnlockBuildingCanvas* unlocks = screens->GetCanvasOfType<UnlockBuildingCanvas>()) {
                unlocks->AddItemToUnlockQueue(DisplaySprite);
            }
        }
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : fallingPieces) {
        // Pieces that have broken off keep the look they had when they came loose.
        if (piece && !piece->HasDisconnected) {
            if (auto* look = piece->GetComponent<OnOffMaterialStatusController>()) {
                look->SetActiveMaterialStatus(status);
            }
        }
    }
    std::vector<engine::Renderer*> renderers;
    for (const engine::Ref<engine::Renderer>& renderer : allLODRenderers) {
        if (renderer) {
            renderers.push_back(renderer.Get());
        }
    }
    if (skinnedMeshRenderer_) {
        renderers.push_back(skinnedMeshRenderer_.Get());
    }
    for (engine::Renderer* renderer : renderers) {
        auto* look = renderer->GetComponent<OnOffMaterialStatusController>();
        // LOD renderers and the combined mesh need not carry the controller beforehand; it is
        // added at the first change and found again later.
        if (look == nullptr) {
            look = renderer->GetGameObject().AddComponent<OnOffMaterialStatusController>();
        }
        look->SetActiveMaterialStatus(status);
    }
}

void DestructableStructureController::GenerateBounds() {
    // Pieces may have been destroyed since loading. With the empty entries gone, the code below
    // can use front() and each piece without a null check.
    std::erase_if(fallingPieces, [](const engine::Ref<FallingBuildingPiece>& piece) { return !piece; });
    if (fallingPieces.empty()) {
        return;
    }
    const FallingBuildingPiece& first = *fallingPieces.front();
    // The box starts at the first piece, as a point or as its renderer's bounds. Starting from a
    // default box would pull the world origin into the result.
    engine::Bounds box(first.GetTransform().Position(), engine::Vector3::Zero());
    if (const auto* renderer = first.GetComponent<engine::MeshRenderer>()) {
        box = renderer->WorldBounds();
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : fallingPieces) {
        if (piece->Collider) {
            box.Encapsulate(piece->Collider->GetBounds());
        }
    }
    BuildingBounds = box;
    // The same box is grown on, so the steps add up: a building 10 wide has an expanded width of
    // 16 and a soft zone of 22, which is 3 and 6 more on each side.
    box.Expand(kBoundsGrowth);
    BuildingBoundsExpanded = box;
    box.Expand(kBoundsGrowth);
    BuildingBoundsExpandedSoftZone = box;
}

// Builds one skinned renderer over all chunks, a single time. Callers may call it freely: it
// returns at once when the renderer exists, and while the structure is inactive it leaves the work
// to a later call.
void DestructableStructureController::TryGenerateCombinedMesh() {
    if (skinnedMeshRenderer_ || !GetGameObject().ActiveInHierarchy() || !buildingChunkParent) {
        return;
    }
    std::vector<engine::GameObject*> objects;
    const ScriptableMeshFragmentContainer* shared = nullptr;
    bool oneContainer = true;
    for (CompressableMeshItem* item :
         buildingChunkParent->GetComponentsInChildren<CompressableMeshItem>(true)) {
        if (!item->MeshFragment) {
            continue;
        }
        // The combiner needs the chunk's real mesh, and the item's own Start may not have run yet.
        // A second Initialize does nothing.
        item->Initialize();
        if (objects.empty()) {
            shared = item->MeshFragment.Get();
        }
        // Stays true as long as all chunks take their mesh from the first chunk's container. One
        // chunk from another container makes the result unfit for sharing.
        oneContainer = oneContainer && item->MeshFragment.Get() == shared;
        objects.push_back(&item->GetGameObject());
    }
    if (objects.empty()) {
        return;
    }
    engine::GameObject* baker = engine::GameObject::Create("Combined Mesh");
    baker->GetTransform().SetParent(&GetTransform(), false);
    auto* combiner = baker->AddComponent<engine::MeshCombiner>();
    MeshLoadContainer* cache = MeshLoadContainer::Instance();
    const bool sharable = oneContainer && !forceSoloMeshGeneration && cache != nullptr;
    bool matched = false;
    if (sharable) {
        for (const MeshLoadContainer::MeshLoadForStructureSkinned& load :
             cache->AllCurrentMeshLoadsForStructures) {
            // The container alone is the key, so structures built from the same container are
            // taken to have the same combined mesh. One that differs has to set
            // forceSoloMeshGeneration.
            if (load.container == shared) {
                combiner->SetMeshToReuse(load.mesh);
                matched = true;
                break;
            }
        }
    }
    skinnedMeshRenderer_ = combiner->CombineSkinned(objects);
    if (!skinnedMeshRenderer_) {
        return;
    }
    skinnedMeshRenderer_->SetUpdateWhenOffscreen(true);
    // A mesh is stored just when it was newly built, which keeps one entry per container in the
    // cache.
    if (sharable && !matched) {
        skinnedMeshRenderer_->SharedMesh()->SetName(GetGameObject().Name());
        cache->AllCurrentMeshLoadsForStructures.push_back({shared, skinnedMeshRenderer_->SharedMesh()});
    }
}

void DestructableStructureController::Update() {
    const float dt = engine::Time::DeltaTime();
    // The timers may end slightly below 0, which is why they are tested with > 0 and not against
    // exact zero.
    if (forceDelayChangeEnabledStatusTimer_ > 0.0f) {
        forceDelayChangeEnabledStatusTimer_ -= dt;
    }
    if (notificationDelay_ > 0.0f) {
        notificationDelay_ -= dt;
    }
    totalAliveTimer_ += dt;
}

void DestructableStructureController::OnDestroy() {
    // The player's events hold handlers that capture this structure, so they have to be removed
    // before it is gone or the next level change would call into it.
    if (StructurePlayer* player = StructurePlayer::Current()) {
        player->OnPowerLevelChanged.Remove(levelHandle_);
        player->OnVehicleGraphicChanged.Remove(graphicHandle_);
    }
}

} // namespace game
