/*
 * Runs a building site: the building rises out of the ground as the tile's timer advances, and
 * gems buy extra workers or an immediate finish. Each timer change sets a target height and new
 * prices, and Update eases the building towards that height. Purchases act on the timer, not on
 * the building. AttachToTile should come before SpawnConstructionObject, which takes the paint
 * index from the tile. At the end the building is handed to a new parent and the site removes
 * itself.
 */
#include "game/construction/ConstructionAnimationZone.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/construction/ConstructionBuildingController.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/CurrencyManager.h"
#include "game/control/IndividualTimer.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

namespace {

// A worker costs a fifth of finishing now; both are counted in fives of gems.
constexpr float kWorkerShare = 0.2f;
constexpr float kPriceStep = 5.0f;
// A price never falls to nothing.
constexpr int kMinPrice = 1;
// All the extra workers together take 65 % off the build.
constexpr float kAllWorkersSpeedUp = 0.65f;
// Finishing now skips far more than any build lasts.
constexpr int kFinishNowHours = 1500;
// The building starts far below ground and closes in on its height at this rate per second.
constexpr float kBelowGround = 99.0f;
constexpr float kRiseRate = 8.0f;
// A new worker pops up; the handed-over building jumps onto the tile, turns straight and regains its
// own scale.
constexpr float kWorkerPopSeconds = 0.5f;
constexpr float kJumpHeight = 0.5f;
constexpr int kJumps = 1;
constexpr float kJumpSeconds = 0.5f;
constexpr float kRescaleDelay = 0.5f;
constexpr float kRescaleSeconds = 1.0f;

// Rounds to whole steps before multiplying, so prices are multiples of 5 or the minimum of 1. A
// curve value of 130 makes finishing cost 5 * 26 = 130, and a worker 130 * 0.2 / 5 = 5.2, rounded
// to 5, so 25. A curve value of 12 gives 0.48 for a worker, which rounds to 0 and is lifted to 1.
int Price(float value) {
    int price = static_cast<int>(kPriceStep * std::nearbyint(value));
    return price <= kMinPrice ? kMinPrice : price;
}

float CurveAt(double remainingSeconds) {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    // Without a manager the curve counts as 0, which Price turns into the minimum.
    return manager != nullptr ? manager->CostCurve.Evaluate(static_cast<float>(remainingSeconds)) : 0.0f;
}

} // namespace

void ConstructionAnimationZone::Worker::SetActiveStatus(bool status) {
    if (Animator) {
        Animator->SetEnabled(status);
    }
    if (BoneRootParentObject) {
        BoneRootParentObject->SetActive(status);
    }
    if (MeshRendererParentObject) {
        MeshRendererParentObject->SetActive(status);
    }
}

// The bone root alone decides, so a worker without one counts as hidden, as does every worker
// while the site itself is inactive.
bool ConstructionAnimationZone::Worker::IsShown() const {
    return BoneRootParentObject && BoneRootParentObject->ActiveInHierarchy();
}

void ConstructionAnimationZone::Declare(engine::Declaration<ConstructionAnimationZone>& d) {
    d.Field("allWorkers", &ConstructionAnimationZone::allWorkers);
    d.Field("dustSystem", &ConstructionAnimationZone::dustSystem);
    d.Field("anim", &ConstructionAnimationZone::anim);
    d.Field("constructionConfinementBounds", &ConstructionAnimationZone::constructionConfinementBounds);
    d.Field("constructionTransform", &ConstructionAnimationZone::constructionTransform);
    d.Field("spawnWorkerSystem", &ConstructionAnimationZone::spawnWorkerSystem);
    d.Field("spawnWorkerAudio", &ConstructionAnimationZone::spawnWorkerAudio);
    d.Operation("SetCurrentHeight01", &ConstructionAnimationZone::SetCurrentHeight01);
    d.Operation("OnExitAnimationCompleted", &ConstructionAnimationZone::OnExitAnimationCompleted);
    d.Operation("PlayDust", &ConstructionAnimationZone::PlayDust);
}

void ConstructionAnimationZone::Awake() {
    // A site placed while its tile is being enabled wakes after the tile has set its saved count.
    if (numberWorkers == 0) {
        SetWorkerCount(1, false);
    }
}

void ConstructionAnimationZone::Start() {
    Gems();
}

// Looked up on demand and kept once found, so a call made before the currency manager exists gives
// null and a later one tries again.
ScriptableCurrency* ConstructionAnimationZone::Gems() {
    if (!gems) {
        if (CurrencyManager* currencies = CurrencyManager::Instance()) {
            gems = currencies->Gems;
        }
    }
    return gems.Get();
}

void ConstructionAnimationZone::AttachToTile(ConstructionTileLocation* tile,
                                             std::shared_ptr<IndividualTimer> buildTimer) {
    // The old timer is released before the new one is stored, otherwise it would keep driving this
    // site. A null timer just leaves the site without updates.
    if (timer != nullptr && timerHandle != 0) {
        timer->OnTimeSpanChanged.Remove(timerHandle);
    }
    timerHandle = 0;
    tileLocation = tile;
    timer = std::move(buildTimer);
    if (timer != nullptr) {
        timerHandle = timer->OnTimeSpanChanged.Add(this, [this](double) { TimerChanged(); });
    }
}

void ConstructionAnimationZone::SetWorkerCount(int number, bool doParticles) {
    for (int i = 0; i < TotalNumberWorkers(); ++i) {
        Worker& worker = allWorkers[i];
        bool should = i < number;
        // Workers already in the wanted state are skipped, so buying one pops up only the newcomer
        // and not those at work.
        if (should == worker.IsShown()) {
            continue;
        }
        worker.SetActiveStatus(should);
        if (!doParticles || !worker.BoneRootParentObject) {
            continue;
        }
        engine::Transform& bones = worker.BoneRootParentObject->GetTransform();
        // The scale is read before it is zeroed, because it is the size the pop-up grows back to.
        engine::Vector3 scale = bones.LocalScale();
        bones.SetLocalScale(engine::Vector3::Zero());
        engine::DOScale(bones, scale, kWorkerPopSeconds).SetEase(engine::Ease::OutElastic);
        if (spawnWorkerSystem) {
            spawnWorkerSystem->GetGameObject().GetTransform().SetPosition(bones.Position());
            spawnWorkerSystem->Play();
        }
        if (spawnWorkerAudio) {
            spawnWorkerAudio->Play();
        }
    }
    OnNumberWorkersChanged.Invoke(number);
    numberWorkers = number;
}

// Recomputes the price from the time left, stores it and raises the event on every call, even if
// the price is the same. The affordability checks go through here too, so they also notify
// listeners.
float ConstructionAnimationZone::GetCurrentCostForWorker() {
    float curve = timer != nullptr ? CurveAt(timer->CurrentTimeSpan) : 0.0f;
    numberGemsForWorker = Price(curve * kWorkerShare / kPriceStep);
    OnNumberGemsForWorkerChanged.Invoke(numberGemsForWorker);
    return static_cast<float>(numberGemsForWorker);
}

float ConstructionAnimationZone::GetCurrentCostForFinishNow() {
    float curve = timer != nullptr ? CurveAt(timer->CurrentTimeSpan) : 0.0f;
    numberGemsForFinishNow = Price(curve / kPriceStep);
    OnNumberGemsForFinishNowChanged.Invoke(numberGemsForFinishNow);
    return static_cast<float>(numberGemsForFinishNow);
}

bool ConstructionAnimationZone::CanAffordWorker() {
    ScriptableCurrency* currency = Gems();
    return currency != nullptr && GetCurrentCostForWorker() <= currency->Value();
}

bool ConstructionAnimationZone::CanAffordFinishNow() {
    ScriptableCurrency* currency = Gems();
    return currency != nullptr && GetCurrentCostForFinishNow() <= currency->Value();
}

bool ConstructionAnimationZone::CanSpeedUp() {
    // Past the end the build is over whatever the tile shows yet: a second tap in the same frame or one
    // during the exit animation must not be charged for nothing.
    return tileLocation && timer != nullptr &&
           tileLocation->CurrentTileStatus() == ConstructionTileLocation::TileStatus::Building &&
           !timer->HasTimeElapsed();
}

// Fails only when the currency is missing. The balance is not checked here, so callers must test
// affordability first.
bool ConstructionAnimationZone::Pay(float price) {
    ScriptableCurrency* currency = Gems();
    if (currency == nullptr) {
        return false;
    }
    currency->IncrementValue(-price, GetGameObject().Name(), true);
    return true;
}

bool ConstructionAnimationZone::TryPurchaseWorker() {
    // Payment stands last in the chain, so no gems are taken unless every other condition holds.
    if (!CanSpeedUp() || !CanBuyWorker() || !CanAffordWorker() || !Pay(GetCurrentCostForWorker())) {
        return false;
    }
    SetWorkerCount(numberWorkers + 1, true);
    // The first worker comes with the site, so the speed-up is shared among the others. With five
    // workers each bought one adds 0.25 * 0.65 = 0.1625, and all four together reach 0.65.
    float perWorker = 1.0f / static_cast<float>(TotalNumberWorkers() - 1);
    timer->SetSpeedUp01(timer->TimerSpeedUp + perWorker * kAllWorkersSpeedUp);
    // Saved only after both the worker count and the timer's speed-up have changed.
    tileLocation->SaveThis();
    return true;
}

bool ConstructionAnimationZone::TryFinishNow() {
    if (!CanSpeedUp() || !CanAffordFinishNow() || !Pay(GetCurrentCostForFinishNow())) {
        return false;
    }
    // Only the timer moves on here. The building is handed over separately, through
    // ReleaseBuildingAndCompleteConstruction.
    timer->SubtractHours(kFinishNowHours);
    return true;
}

void ConstructionAnimationZone::TimerChanged() {
    // The height is the complement of the timer's percentage: 0.25 there puts the building at 0.75
    // of its rise.
    targetPercent01 = engine::Mathf::Clamp01(static_cast<float>(1.0 - timer->GetCurrentPercent()));
    GetCurrentCostForWorker();
    GetCurrentCostForFinishNow();
}

void ConstructionAnimationZone::SpawnConstructionObject(ScriptableBlueprint* blueprint) {
    if (blueprint == nullptr || !blueprint->BuildingPrefab) {
        return;
    }
    engine::Transform* parent =
        constructionTransform ? constructionTransform.Get() : &GetGameObject().GetTransform();
    engine::GameObject* building = engine::Instantiate(*blueprint->BuildingPrefab, parent);
    engine::Transform& placed = building->GetTransform();
    // The prefab's own scale is noted before the site's scale replaces it, since the handover
    // animates back to it.
    startingBuildingScale = placed.LocalScale();
    placed.SetLocalScale(blueprint->BuildingScale);
    placed.SetLocalRotation(engine::Quaternion::Identity());
    placed.SetLocalPosition(blueprint->BuildingOffset - engine::Vector3(0.0f, kBelowGround, 0.0f));
    constructionBuildingOffset = blueprint->BuildingOffset;
    if (auto* controller = building->GetComponent<ConstructionBuildingController>();
        controller && tileLocation) {
        controller->SetPaintColor(tileLocation->TileIndex);
    }
    constructionObject = building;
    targetPercent01 = 1.0f;
}

void ConstructionAnimationZone::Update() {
    if (!constructionObject) {
        return;
    }
    const engine::Transform& base =
        constructionTransform ? *constructionTransform : GetGameObject().GetTransform();
    float centre = constructionConfinementBounds.center.y;
    float extent = constructionConfinementBounds.extents.y;
    engine::Vector3 origin = base.Position();
    // At 1 the building's origin sits on the bottom of the box, and at 0 one full box height below
    // that. With the base at 0, centre 5 and extent 5, the target is 0 at full progress, -5 at
    // half and -10 at none.
    engine::Vector3 target(origin.x, origin.y + (centre - extent) - 2.0f * extent * (1.0f - targetPercent01),
                           origin.z);
    engine::Transform& building = constructionObject->GetTransform();
    // Each frame closes a share of the remaining gap, about 13 % at 60 frames a second. The clamp
    // makes a frame longer than 0.125 seconds land on the target instead of overshooting.
    building.SetPosition(engine::Vector3::Lerp(
        building.Position(), target, engine::Mathf::Clamp01(kRiseRate * engine::Time::DeltaTime())));
    // The step above also pulls the building sideways towards the base, so x and z are set back to
    // the blueprint's offset and only the height is animated.
    engine::Vector3 local = building.LocalPosition();
    building.SetLocalPosition({constructionBuildingOffset.x, local.y, constructionBuildingOffset.z});
}

engine::GameObject*
ConstructionAnimationZone::ReleaseBuildingAndCompleteConstruction(engine::Transform* target) {
    // The site starts to leave even when there is no building or target to hand over, in which
    // case the caller gets null.
    Deactivate();
    targetPercent01 = 1.0f;
    if (!constructionObject || target == nullptr) {
        return nullptr;
    }
    engine::GameObject* building = constructionObject.Get();
    engine::Transform& moved = building->GetTransform();
    // The building has to leave the site's hierarchy, because the site is destroyed once its exit
    // is over.
    moved.SetParent(target, true);
    engine::Ref<ConstructionBuildingController> controller(
        building->GetComponent<ConstructionBuildingController>());
    // The jump and the turn run together for half a second. The rescale waits that long and then
    // takes one second, so the particles start about 1.5 seconds after the handover. The callback
    // holds a Ref and tests it, as the building may be gone by then.
    engine::Tweens::CreateSequence()
        .Append(engine::DOLocalJump(moved, engine::Vector3::Zero(), kJumpHeight, kJumps, kJumpSeconds))
        .Join(engine::DOLocalRotateQuaternion(moved, engine::Quaternion::Identity(), kJumpSeconds))
        .Join(engine::DOScale(moved, startingBuildingScale, kRescaleSeconds)
                  .SetDelay(kRescaleDelay)
                  .SetEase(engine::Ease::OutElastic)
                  .OnComplete([controller] {
                      if (controller) {
                          controller->SetOnOffParticleSystemStatus(true);
                      }
                  }));
    // Letting go of the building stops Update from dragging it back while the tweens move it.
    constructionObject = nullptr;
    return building;
}

// The value holds only until the next timer change, which sets the target again.
void ConstructionAnimationZone::SetCurrentHeight01(float percent01) {
    targetPercent01 = engine::Mathf::Clamp01(percent01);
}

void ConstructionAnimationZone::Deactivate() {
    if (anim && anim->GetGameObject().ActiveInHierarchy()) {
        anim->SetBool("Active", false);
    } else {
        // Without an exit animation nothing would ever remove the site.
        OnExitAnimationCompleted();
    }
}

void ConstructionAnimationZone::OnExitAnimationCompleted() {
    engine::Object::Destroy(&GetGameObject());
}

void ConstructionAnimationZone::PlayDust() {
    if (dustSystem) {
        dustSystem->Play();
    }
}

// The timer is shared and can outlive the site, so the handler that captures this site must be
// removed here.
void ConstructionAnimationZone::OnDestroy() {
    if (timer != nullptr && timerHandle != 0) {
        timer->OnTimeSpanChanged.Remove(timerHandle);
    }
    timerHandle = 0;
}

} // namespace game
