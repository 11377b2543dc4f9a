/*
 * Runs one zone from locked ground, through clearing trash, to tiles that can be built on. After
 * the player exists, the stored state is restored or the lock condition is followed until it
 * unlocks; both ways lead through SetState, which saves the state, moves and lights the ground,
 * and blocks or frees the tiles. Entering the clean-up scatters pieces over several frames, and
 * their completion events drive the progress back into SetState. Taken pieces are kept until they
 * turn inactive. The zone being cleaned is static, shared by all zones.
 */
#include "game/construction/ConstructionTileGroupManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/ConstructionKeys.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/ObjectColorOnOff.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/construction/TrashScatter.h"
#include "game/control/ADManager.h"
#include "game/control/AudioManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/ui/LargeNotificationCanvas.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

using State = ConstructionTileGroupManager::TileGroupState;
using engine::Vector3;

/// Heights of the ground: unlocked, previewed from the map, locked.
constexpr float kOpenHeight = 0.0f;
// Halfway between locked and open.
constexpr float kSelectedHeight = -2.5f;
constexpr float kLockedHeight = -5.0f;
/// Seconds of the ground's slide.
constexpr float kSlideSeconds = 0.5f;
/// Scatter of the clean-up: noise weight, sample grid step and fall-off of a sample's pull.
constexpr float kTrashNoisePower = 5.0f;
constexpr float kTrashGridDensity = 2.0f;
constexpr float kTrashFalloffPower = 3.0f;
/// Scattered points worked out per frame: a whole scatter takes more than a frame, so it is spread.
constexpr int kScatterPointsPerFrame = 100;
/// The guidance chain's first priority is the piece count plus this.
constexpr int kGuidancePriorityMargin = 5;
/// Progress at which the clean-up asks once for an interstitial.
constexpr float kAdProgress = 0.5f;

// One key per zone: index 3 gives "ConstructionNew_3", so changing a zone's index makes it read
// another zone's saved state.
std::string StateKey(int index) {
    return fmt::format(ConstructionKeys::ZoneState, index);
}

} // namespace

void ConstructionTileGroupManager::Awake() {
    engine::Transform& transform = GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        engine::GameObject& child = transform.GetChild(i)->GetGameObject();
        if (child.CompareTag("HexTile")) {
            // These are the ground pieces found by tag, used for colliders and scattering.
            // AllTiles is a different list, the editor-set building locations.
            allTiles.push_back(&child);
        }
    }
    allObjectColorOnOffs = GetComponentsInChildren<ObjectColorOnOff>(true);
    for (const engine::Ref<ConstructionTileLocation>& tile : AllTiles) {
        if (tile) {
            tile->ThisGroupManager = this;
        }
    }
    if (tileSectionActivationIndicator) {
        tileSectionActivationIndicator->ConnectToManager(this);
    }
}

void ConstructionTileGroupManager::OnEnable() {
    StartRoutine(DelayedStart());
}

engine::Routine ConstructionTileGroupManager::DelayedStart() {
    // The routine can outlive the zone, so it checks this reference after each wait before it
    // touches a member.
    const engine::Ref<ConstructionTileGroupManager> self(this);
    // Waits at least one end of frame even if the player is already there, then goes on until
    // there is one.
    do {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    } while (PlayerController::Instance() == nullptr);
    if (lockCondition) {
        lockCondition->Initialize();
    }
    // FreshSaveState counts only while nothing is stored for the zone. A stored 1 starts the
    // clean-up over with new trash, since just the state is saved and not the progress.
    const int stored = engine::Prefs::GetInt(StateKey(TileGroupIndex), FreshSaveState);
    SetState(static_cast<State>(stored), true);
    if (stored != 0) {
        if (tileSectionActivationIndicator) {
            tileSectionActivationIndicator->UpdateStatus(true, true);
        }
    } else {
        InitializeLockedState();
    }
}

void ConstructionTileGroupManager::InitializeLockedState() {
    if (hasInitialized) {
        return;
    }
    // OnEnable starts the routine again at every enabling; this flag keeps the locked set-up to a
    // single run.
    hasInitialized = true;
    // Subscribes before asking IsUnlocked below, so an unlock cannot fall between the question and
    // the subscription.
    SubscribeCondition();
    if (!lockCondition) {
        engine::Log::Error("Zone '" + Name() + "' has no lock condition and stays locked");
        return;
    }
    if (tileSectionActivationIndicator) {
        tileSectionActivationIndicator->UpdateStatus(false, lockCondition->IsUnlockable());
    }
    if (lockCondition->IsUnlocked()) {
        OpenUnlocked();
    }
}

void ConstructionTileGroupManager::SubscribeCondition() {
    if (!lockCondition) {
        return;
    }
    // Drops the earlier handlers first, so repeated calls leave one pair and a single unlock is
    // not handled twice.
    UnsubscribeCondition();
    subscribedCondition = lockCondition;
    unlockableHandle = lockCondition->OnUnlockableStatusChanged.Add(
        this, [this](bool value) { OnUnlockableStatusChanged(value); });
    unlockedHandle = lockCondition->OnUnlocked.Add(this, [this](ScriptableLockCondition* c) { Unlocked(c); });
}

void ConstructionTileGroupManager::UnsubscribeCondition() {
    // Uses the condition the handles came from, which stays right even if lockCondition has been
    // changed since. An unlock reaches this from inside OnUnlocked, so the handler is removed
    // during its own call.
    if (subscribedCondition) {
        subscribedCondition->OnUnlockableStatusChanged.Remove(unlockableHandle);
        subscribedCondition->OnUnlocked.Remove(unlockedHandle);
    }
    subscribedCondition = nullptr;
}

void ConstructionTileGroupManager::OpenUnlocked() {
    // Zones without trash skip the clean-up and can be built on at once.
    SetState(isTrashTile ? State::PurchasedCleanUp : State::CleanedConstruction, true);
}

void ConstructionTileGroupManager::Unlocked(ScriptableLockCondition*) {
    if (tileSectionActivationIndicator) {
        tileSectionActivationIndicator->UpdateStatus(true, true);
    }
    OpenUnlocked();
    FlyingNavigationController* map = FlyingNavigationController::Instance();
    // The null test matters for a zone without a pin: with nothing selected, two nulls would
    // compare equal and the map would jump.
    if (map != nullptr && map->CurrentSelection() != nullptr && map->CurrentSelection() == Pin()) {
        map->JumpToCurrentPositionAndActivate();
    }
}

void ConstructionTileGroupManager::OnUnlockableStatusChanged(bool value) {
    if (tileSectionActivationIndicator) {
        tileSectionActivationIndicator->UpdateStatus(false, value);
    }
}

void ConstructionTileGroupManager::SetPinStatus(bool status) {
    if (tileSectionActivationIndicator) {
        tileSectionActivationIndicator->SetActiveStatus(status);
    }
}

// Applies a state in a fixed order: save, light and colliders, ground height, tile blockers,
// clean-up, and the event last, so listeners find the blockers and the clean-up zone already
// updated. Setting the current state again does nothing, so it neither saves, scatters nor
// notifies.
void ConstructionTileGroupManager::SetState(TileGroupState state, bool instant) {
    if (state == currentState) {
        return;
    }
    currentState = state;
    bool lit = true;
    float height = kOpenHeight;
    switch (state) {
    // A preview is not saved, so a restart during it brings back the last stored state.
    case State::Selected:
        lit = false;
        height = kSelectedHeight;
        break;
    case State::Locked:
        engine::Prefs::SetInt(StateKey(TileGroupIndex), 0);
        lit = false;
        height = kLockedHeight;
        break;
    case State::PurchasedCleanUp:
    case State::CleanedConstruction:
        engine::Prefs::SetInt(StateKey(TileGroupIndex), static_cast<int>(state));
        // An unlocked zone has no more use for its condition, and later changes of it must not
        // touch the pin.
        UnsubscribeCondition();
        break;
    case State::Uninitialized:
        break;
    }
    for (ObjectColorOnOff* look : allObjectColorOnOffs) {
        look->SetLitState(lit, false);
    }
    for (engine::GameObject* tile : allTiles) {
        if (engine::Collider* collider = tile->GetComponent<engine::Collider>()) {
            // Only lit ground can be hit; locked and previewed ground lets physics queries
            // through.
            collider->SetEnabled(lit);
        }
    }
    engine::Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 target{position.x, height, position.z};
    // Ends a slide still running, which would otherwise go on pulling the ground toward the height
    // of the earlier state.
    moveTween.Kill();
    if (instant) {
        transform.SetPosition(target);
    } else {
        // Ground already at its height makes no sound.
        if (position != target) {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySoundNow("BrickSlide");
            }
        }
        moveTween = engine::DOMove(transform, target, kSlideSeconds).SetEase(engine::Ease::OutQuad);
    }
    for (const engine::Ref<ConstructionTileLocation>& tile : AllTiles) {
        if (!tile) {
            continue;
        }
        if (state == State::CleanedConstruction) {
            // The zone is its own blocker key, so this lifts just the zone's block and leaves
            // those of other owners.
            tile->RemoveSelectableBlocker(this);
        } else {
            tile->AddSelectableBlocker(this, true);
        }
    }
    if (state == State::PurchasedCleanUp) {
        currentCleanUpTile = this;
        OnCurrentCleanUpTileChanged.Invoke(this);
        // The ground has to be at its final height before pieces are placed on it, even when the
        // caller asked for a slide.
        transform.SetPosition(target);
        SpawnTrash(kTrashPieces);
    } else if (CurrentCleanUpTile() == this) {
        currentCleanUpTile = nullptr;
        OnCurrentCleanUpTileChanged.Invoke(nullptr);
    }
    OnStateChanged.Invoke(state, this);
}

// Throws away the pieces and the combined mesh of an earlier scatter, then starts a new one from
// the templates under MiscTrashParent. Pieces already taken stay in removedTrash and finish their
// way.
void ConstructionTileGroupManager::SpawnTrash(int number) {
    for (const engine::Ref<CleanableGroundPiece>& piece : allTrash) {
        if (piece) {
            engine::Object::Destroy(&piece->GetGameObject());
        }
    }
    allTrash.clear();
    totalItems = 0;
    if (skinnedMeshRenderer) {
        engine::Object::Destroy(&skinnedMeshRenderer->GetGameObject());
        skinnedMeshRenderer = nullptr;
    }
    GameObjectReferenceManager* references = GameObjectReferenceManager::Instance();
    engine::GameObject* holder = references != nullptr ? references->MiscTrashParent.Get() : nullptr;
    if (holder == nullptr || holder->GetTransform().ChildCount() == 0) {
        engine::Log::Error("Zone '" + Name() + "' has no trash templates to scatter");
        return;
    }
    StartRoutine(ScatterOverFrames(number, engine::Ref<engine::GameObject>(holder)));
}

engine::Routine ConstructionTileGroupManager::ScatterOverFrames(int number,
                                                                engine::Ref<engine::GameObject> holder) {
    const engine::Ref<ConstructionTileGroupManager> self(this);
    // The number marks the newest scatter: if a second call raises scatterRuns from 1 to 2, the
    // first still holds 1, sees the difference after its wait and stops before making pieces.
    const int run = ++scatterRuns;
    TrashScatter scatter(allTiles, number, kTrashNoisePower, kTrashGridDensity, kTrashFalloffPower);
    while (!scatter.Step(kScatterPointsPerFrame)) {
        co_await engine::WaitForNextFrame();
        // A newer scatter, a state change or a lost template holder ends this one.
        if (!self || run != scatterRuns || currentState != State::PurchasedCleanUp || !holder) {
            co_return;
        }
    }
    engine::Transform& transform = GetTransform();
    engine::Transform& templates = holder->GetTransform();
    for (const Vector3& point : scatter.Points()) {
        engine::GameObject& original =
            templates.GetChild(engine::Random::Range(0, templates.ChildCount()))->GetGameObject();
        engine::GameObject* made = engine::Instantiate(original, &transform);
        const Vector3 local = transform.InverseTransformPoint(point);
        // The scatter decides x and z; the height comes from the template, so each kind of trash
        // keeps its own depth in the ground.
        made->GetTransform().SetLocalPosition({local.x, original.GetTransform().LocalPosition().y, local.z});
        made->SetActive(true);
        CleanableGroundPiece* piece = made->GetComponent<CleanableGroundPiece>();
        if (piece == nullptr) {
            engine::Log::Error("Trash template '" + original.Name() + "' has no CleanableGroundPiece");
            engine::Object::Destroy(made);
            // A piece that cannot report its completion is left out of totalItems too, otherwise
            // the progress could never reach 1.
            continue;
        }
        allTrash.emplace_back(piece);
        piece->OnCompleted.Add(this, [this](CleanableGroundPiece* taken) { RemovePiece(taken); });
        ++totalItems;
    }
    QueueGuidance();
    // The bar follows before the first value, so that it starts empty also after an earlier clean-up.
    if (WorldTaskCanvas* tasks = ScreenSupport::DayPanel()) {
        tasks->AttachToCleanUpTask(*this, OnCleanUpProgressChanged);
    }
    SetCurrentProgress(0.0f);
    // Comes after all pieces exist, since the mesh is built once from the whole list.
    CombineTrash();
}

void ConstructionTileGroupManager::CombineTrash() {
    std::vector<engine::GameObject*> pieces;
    for (const engine::Ref<CleanableGroundPiece>& piece : allTrash) {
        pieces.push_back(&piece->GetGameObject());
    }
    engine::GameObject* combined = engine::GameObject::Create("Combined Trash");
    combined->GetTransform().SetParent(&GetTransform(), false);
    skinnedMeshRenderer = combined->AddComponent<engine::MeshCombiner>()->CombineSkinned(pieces);
    if (!skinnedMeshRenderer) {
        // Without a combined mesh the empty object goes, and the null renderer is accepted by the
        // later release.
        engine::Object::Destroy(combined);
        return;
    }
    // Taken pieces fly off screen to the grinders and are still drawn by this mesh.
    skinnedMeshRenderer->SetUpdateWhenOffscreen(true);
    skinnedMeshRenderer->SharedMesh()->SetName(Name());
}

void ConstructionTileGroupManager::ReleaseCombinedTrash() {
    if (!skinnedMeshRenderer) {
        return;
    }
    // A destroyed piece's part of the mesh would show again where it lay, so the pieces still on their way
    // draw themselves from now on.
    for (const engine::Ref<CleanableGroundPiece>& piece : removedTrash) {
        if (piece) {
            if (auto* renderer = piece->GetComponent<engine::MeshRenderer>()) {
                renderer->SetEnabled(true);
            }
        }
    }
    engine::Object::Destroy(&skinnedMeshRenderer->GetGameObject());
    skinnedMeshRenderer = nullptr;
}

// Orders the pieces as a walk: the one nearest to the player first, then from each piece to the
// nearest one left. Priorities fall along the way, so three pieces get 8, 7 and 6. This is a
// greedy route, not the shortest, and its cost grows with the square of the piece count.
void ConstructionTileGroupManager::QueueGuidance() {
    PlayerTutorialController* player = PlayerController::CurrentTutorial();
    if (player == nullptr || allTrash.empty()) {
        return;
    }
    std::vector<bool> marked(allTrash.size(), false);
    auto nearest = [&](Vector3 from) {
        std::size_t best = 0;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < allTrash.size(); ++i) {
            const float distance = Vector3::Distance(from, allTrash[i]->GetTransform().Position());
            if (!marked[i] && distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    };
    std::size_t current = nearest(player->GetTransform().Position());
    int priority = static_cast<int>(allTrash.size()) + kGuidancePriorityMargin;
    for (std::size_t step = 0; step < allTrash.size(); ++step) {
        marked[current] = true;
        player->EnqueueArrowTarget(allTrash[current].Get(), GameplayArrow::ArrowType::TaskWhite, priority);
        // After the last piece all are marked and this returns 0, which is not used because the
        // loop ends.
        current = nearest(allTrash[current]->GetTransform().Position());
        --priority;
    }
}

void ConstructionTileGroupManager::SetCurrentProgress(float value) {
    currentProgress = engine::Mathf::Clamp01(value);
    // Tested before the event and remembered, so progress that starts again at 0 does not ask a
    // second time.
    if (currentProgress >= kAdProgress && !didTriggerAdForCleanup) {
        didTriggerAdForCleanup = true;
        if (ADManager* ads = ADManager::Instance()) {
            ads->OnInterstitialTrigger(false);
        }
    }
    OnCleanUpProgressChanged.Invoke(currentProgress);
}

void ConstructionTileGroupManager::RemovePiece(CleanableGroundPiece* piece) {
    const auto found =
        std::find_if(allTrash.begin(), allTrash.end(),
                     [piece](const engine::Ref<CleanableGroundPiece>& held) { return held.Get() == piece; });
    // A piece that reports twice, or belongs to an earlier scatter, is no longer in the list and
    // must not count.
    if (found == allTrash.end()) {
        return;
    }
    allTrash.erase(found);
    // Only moved to the other list, not destroyed: the piece is still raising its event and has
    // its way to the grinder ahead.
    removedTrash.emplace_back(piece);
    const float left = static_cast<float>(allTrash.size());
    // With 40 pieces made and 10 left this is 1 - 10/40 = 0.75. The last piece gives exactly 1, so
    // the comparison below is reliable; the guard avoids dividing by zero.
    SetCurrentProgress(totalItems > 0 ? 1.0f - left / static_cast<float>(totalItems) : 1.0f);
    if (currentProgress >= 1.0f) {
        SetState(State::CleanedConstruction, true);
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            if (LargeNotificationCanvas* notice = screens->ActivateCanvas<LargeNotificationCanvas>()) {
                notice->TriggerBuildingCleared();
            }
        }
        if (WorldTaskCanvas* tasks = ScreenSupport::DayPanel()) {
            tasks->SetBarStatus(WorldTaskCanvas::TaskBarStatus::Regular);
        }
    }
}

void ConstructionTileGroupManager::Update() {
    // Waits for the last piece, because those still lying are drawn by the combined mesh.
    // Afterwards it runs each frame until the taken pieces are gone; releasing again does nothing.
    if (allTrash.empty() && !removedTrash.empty()) {
        ReleaseCombinedTrash();
        DestroyParkedTrash();
    }
}

void ConstructionTileGroupManager::DestroyParkedTrash() {
    // A taken piece rides the truck and a grinder before it is sold; destroying it earlier loses its cash.
    for (std::size_t i = removedTrash.size(); i-- > 0;) {
        CleanableGroundPiece* piece = removedTrash[i].Get();
        // Being inactive is the sign that a piece has finished; one destroyed elsewhere just loses
        // its entry.
        if (piece == nullptr || !piece->GetGameObject().ActiveSelf()) {
            if (piece != nullptr) {
                engine::Object::Destroy(&piece->GetGameObject());
            }
            removedTrash.erase(removedTrash.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void ConstructionTileGroupManager::GetRandomPositionOnTiles(const std::vector<engine::GameObject*>& tiles,
                                                            int number, std::vector<Vector3>& points,
                                                            float perlinNoisePowerValue, float gridDensity,
                                                            float falloffPower) {
    TrashScatter scatter(tiles, number, perlinNoisePowerValue, gridDensity, falloffPower);
    // Asks for all points in one step, so the caller pays for the whole scatter at once. The
    // result replaces what points held.
    scatter.Step(number);
    points = scatter.Points();
}

void ConstructionTileGroupManager::OnDestroy() {
    // The handlers and the tween both refer to this zone and must not run after it is gone.
    UnsubscribeCondition();
    moveTween.Kill();
}

// Resets what is static and would carry over from one run to the next; the members of single zones
// go with their objects.
void ConstructionTileGroupManager::ResetProcessState() {
    currentCleanUpTile = nullptr;
    OnCurrentCleanUpTileChanged.Clear();
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation
// without a zone having to ask for it.
const bool constructionTileGroupManagerRegistered = engine::ProcessStateRegistry::Register(
    "ConstructionTileGroupManager", &ConstructionTileGroupManager::ResetProcessState);
} // namespace

// Declares the editor-set fields; the ground pieces and looks are missing because Awake collects
// them from the children.
void ConstructionTileGroupManager::Declare(engine::Declaration<ConstructionTileGroupManager>& d) {
    d.Field("TileGroupIndex", &ConstructionTileGroupManager::TileGroupIndex);
    d.Field("IsResidential", &ConstructionTileGroupManager::IsResidential);
    d.Field("AllTiles", &ConstructionTileGroupManager::AllTiles);
    d.Field("FreshSaveState", &ConstructionTileGroupManager::FreshSaveState);
    d.Field("isTrashTile", &ConstructionTileGroupManager::isTrashTile);
    d.Field("tileSectionActivationIndicator", &ConstructionTileGroupManager::tileSectionActivationIndicator);
    d.Field("lockCondition", &ConstructionTileGroupManager::lockCondition);
}

} // namespace game
