/*
 * Runs the truck's round trip: the player's cargo piles are dumped into the truck's own pile, the
 * body follows a spline to the grinder, and the emptied truck reappears at the start. Two flags
 * gate the trip: isBought, set in BuyThis, and canCollect, which Collect clears and the arrival
 * animation event sets again. Pad entry and the per-frame check in Update both lead to Collect, so
 * a load is taken on driving in or while already waiting there. Ownership comes from a stored key,
 * an unlocked offer or a direct call, and all three meet in BuyThis, which ends in Respawn.
 */
#include "game/gameplay/DropoffTruckController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"

namespace game {

namespace {

/// The first level, where the truck is a guidance target.
constexpr int kFirstLevel = 0;
/// Level progress past which the first level points the arrow at the truck.
constexpr float kHintProgress = 0.4f;
/// Arrow priority of the truck hint.
constexpr int kHintPriority = 10;
/// Pause between the last piece loaded and driving off, so the load is seen to land.
constexpr float kDepartDelay = 0.5f;
/// Farther than this from the player the grinder takes the load at once (nobody watches).
constexpr float kUnseenDistance = 20.0f;
/// The body faces across the road: its right axis points along it.
constexpr float kBodyTurn = -90.0f;

// The quarter turn is the right-hand factor, so it acts in the body's own space before the body is
// aimed along the direction. Swapping the factors would give a different result on a sloping road.
engine::Quaternion BodyRotation(engine::Vector3 direction) {
    return engine::Quaternion::LookRotation(direction) *
           engine::Quaternion::AngleAxis(kBodyTurn, engine::Vector3::Up());
}

} // namespace

void DropoffTruckController::Declare(engine::Declaration<DropoffTruckController>& d) {
    d.Field("grinder", &DropoffTruckController::grinder);
    d.Field("followSpline", &DropoffTruckController::followSpline);
    d.Field("accelerationRate", &DropoffTruckController::accelerationRate);
    d.Field("anim", &DropoffTruckController::anim);
    d.Field("movingTransform", &DropoffTruckController::movingTransform);
    d.Field("pile", &DropoffTruckController::pile);
    d.Field("unlockThisCanvas", &DropoffTruckController::unlockThisCanvas);
    d.Field("dropOffIAPs", &DropoffTruckController::dropOffIAPs);
    d.Field("YOffsetUsed", &DropoffTruckController::yOffsetUsed);
    d.Operation("BuyThis", &DropoffTruckController::BuyThis);
    d.Operation("CollectNow", &DropoffTruckController::CollectNow);
    // The arrival clip reaches this by name. It is the one place that sets canCollect to true, so
    // without it the truck would never accept a load from the pad.
    d.Operation("OnEntranceAnimationCompleted", &DropoffTruckController::OnEntranceAnimationCompleted);
}

// The first enable comes before Start, while started is still false, and does nothing. On a later
// enable a bought truck goes through BuyThis again, which replays its arrival and so makes it
// ready for a load.
void DropoffTruckController::OnEnable() {
    if (started && isBought) {
        BuyThis();
    }
}

void DropoffTruckController::Start() {
    started = true;
    canCollect = false;
    // Pieces taken from the cargo must never be refused: a refused piece would be left uncounted and
    // its cash lost.
    if (RubblePile* load = pile.Get()) {
        load->SetToUnlimited();
    }
    attachedTrigger = GetGameObject().GetComponent<WorldGroundPlayerTrigger>();
    if (WorldGroundPlayerTrigger* pad = attachedTrigger.Get()) {
        pad->OnActivationStatusChanged.Add(this, [this](bool status) { ActivationStatusChanged(status); });
    } else {
        // Without a pad Update returns at once and no pad event arrives, which leaves CollectNow
        // as the way to start a trip.
        engine::Log::Error("DropoffTruckController: no pad trigger on " + GetGameObject().Name());
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->AttachTruck(*this);
    }
    // A purchase lasts until the level is won. If the level ends without a win, the key stays at 1
    // and ProductsReceived makes the truck bought again on the next start.
    if (GameManager* game = GameManager::Instance()) {
        game->OnLevelWin.Add(this, [] {
            engine::Prefs::DeleteKey(CartUnlockedKey);
            engine::Prefs::Save();
        });
    }
    if (GameManager::LevelOnCurrent() != kFirstLevel) {
        if (engine::GameObject* sign = unlockThisCanvas.Get()) {
            sign->SetActive(false);
        }
        // Later levels give no hint. No progress subscription is made either, so progressHandle
        // stays 0 and StopFollowingProgress has nothing to remove.
        isTutorialCompleted = true;
    } else if (ObjectiveManager* objectives = ObjectiveManager::Instance()) {
        progressHandle = objectives->OnTotalProgressChanged.Add(
            this, [this](float progress) { TotalProgressChanged(progress); });
    }
    offers.WhenProductsReceived(*this, [this] { ProductsReceived(); });
}

void DropoffTruckController::OnDestroy() {
    offers.StopWaiting();
    offers.StopFollowing();
}

// Decides ownership once the products are known. Either an unlocked offer or the stored key is
// enough; otherwise the offers are followed until one unlocks, and that unlock buys the truck.
void DropoffTruckController::ProductsReceived() {
    if (OfferGroupFollower::AnyUnlocked(dropOffIAPs.Get()) ||
        engine::Prefs::GetInt(CartUnlockedKey, 0) == 1) {
        BuyThis();
        return;
    }
    offers.FollowOffers(*this, dropOffIAPs.Get(), [this](bool unlocked) {
        if (unlocked) {
            offers.StopFollowing();
            BuyThis();
        }
    });
}

// May run more than once, as OnEnable and the offer paths can both lead here. Each call repeats
// the tutorial event and puts the truck back at the start of its road.
void DropoffTruckController::BuyThis() {
    engine::Prefs::SetInt(CartUnlockedKey, 1);
    isBought = true;
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("Bought", true);
    }
    if (engine::GameObject* sign = unlockThisCanvas.Get()) {
        sign->SetActive(false);
    }
    StopFollowingProgress();
    isTutorialCompleted = true;
    onTutorialCompleted.Invoke(this);
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerTutorialController* tutorial = player->GetPlayerTutorialController()) {
            // The truck is removed from the arrow targets even if it was bought before the hint
            // threshold and so was never queued.
            tutorial->DequeueArrowTarget(this);
        }
    }
    Respawn();
}

// Unlike the pad paths, this tests neither ownership, canCollect nor cargo. With nothing carried,
// the truck still waits, drives and returns.
void DropoffTruckController::CollectNow() {
    StartRoutine(Collect());
}

// Queues the arrow once: a progress of 0.4 is still ignored, 0.41 passes, and the subscription is
// dropped before queuing so that later progress cannot queue it again.
void DropoffTruckController::TotalProgressChanged(float progress) {
    if (isBought || isTutorialCompleted || progress <= kHintProgress) {
        return;
    }
    StopFollowingProgress();
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerTutorialController* tutorial = player->GetPlayerTutorialController()) {
            tutorial->EnqueueArrowTarget(this, GameplayArrow::ArrowType::Green, kHintPriority);
        }
    }
}

// A handle of 0 means not subscribed. It is reset even when the objective manager is already gone,
// so repeated calls do nothing.
void DropoffTruckController::StopFollowingProgress() {
    if (ObjectiveManager* objectives = ObjectiveManager::Instance();
        objectives != nullptr && progressHandle != 0) {
        objectives->OnTotalProgressChanged.Remove(progressHandle);
    }
    progressHandle = 0;
}

void DropoffTruckController::ActivationStatusChanged(bool status) {
    IGameScreens* screens = IGameScreens::Current();
    if (status) {
        if (isBought) {
            PlayerController* player = PlayerController::Instance();
            PlayerResourceController* cargo =
                player != nullptr ? player->GetPlayerResourceController() : nullptr;
            // Entries to a bought truck's pad are not counted in numItemsInZone. If the truck is
            // still away or the cargo is empty, Update keeps checking while the pad stays active.
            if (canCollect && cargo != nullptr && cargo->DoesHaveAnyDropoff()) {
                StartRoutine(Collect());
            }
            return;
        }
        // The count makes the first entry open the screen and the last exit close it; a second
        // entry in between just raises the count.
        if (numItemsInZone == 0 && screens != nullptr) {
            // The screen sells the truck driven to, not the last truck that started.
            screens->AttachTruck(*this);
            screens->ActivateCanvas(GameScreen::BuyDropoff);
        }
        numItemsInZone += 1;
        return;
    }
    numItemsInZone -= 1;
    // Exits are counted even after the purchase, when entries are not, so the count can reach -1.
    // Resetting it to 0 keeps a later first entry recognisable.
    if (numItemsInZone <= 0) {
        numItemsInZone = 0;
        if (screens != nullptr) {
            screens->DeactivateCanvas(GameScreen::BuyDropoff);
        }
    }
}

void DropoffTruckController::Update() {
    WorldGroundPlayerTrigger* pad = attachedTrigger.Get();
    if (pad == nullptr || !pad->IsActive || !isBought || !canCollect) {
        return;
    }
    PlayerController* player = PlayerController::Instance();
    PlayerResourceController* cargo = player != nullptr ? player->GetPlayerResourceController() : nullptr;
    if (cargo != nullptr && cargo->DoesHaveAnyDropoff()) {
        StartRoutine(Collect());
    }
}

// Puts the truck back at the start and plays its arrival. It leaves canCollect false, so no load
// is taken until the clip's event fires.
void DropoffTruckController::Respawn() {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Spawn");
        animator->SetBool("Driving", false);
    }
    PlaceOnRoad(0.0f);
    if (engine::Transform* body = movingTransform.Get(); body != nullptr && followSpline) {
        body->SetRotation(BodyRotation(followSpline->Evaluate(0.0f).forward));
    }
}

void DropoffTruckController::PlaceOnRoad(float percent) {
    engine::Transform* body = movingTransform.Get();
    if (body != nullptr && followSpline) {
        body->SetPosition(followSpline->EvaluatePosition(percent));
    }
}

engine::Routine DropoffTruckController::Collect() {
    // Cleared before the first wait, so that Update and the pad do not start another trip while
    // this one runs.
    canCollect = false;
    PlayerController* player = PlayerController::Instance();
    PlayerResourceController* cargo = player != nullptr ? player->GetPlayerResourceController() : nullptr;
    std::vector<engine::Ref<RubblePile>> dumping;
    if (cargo != nullptr && pile) {
        for (const engine::Ref<RubblePile>& carried : cargo->Piles()) {
            if (carried && carried->CurrentNumberPieces() > 0) {
                carried->Dump(pile.Get(), false);
                dumping.push_back(carried);
            }
        }
    }
    // All dumps have been started by now, so waiting for them in turn takes about as long as the
    // slowest, not their sum. A pile that disappears meanwhile is skipped.
    for (const engine::Ref<RubblePile>& carried : dumping) {
        // A plain loop: a capturing condition in the awaited expression is destroyed twice by g++ 12.
        while (carried && carried->IsDumping()) {
            co_await engine::WaitForNextFrame();
        }
    }
    co_await engine::WaitForSeconds(kDepartDelay);
    float distance = 0.0f;
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("Driving", true);
    }
    engine::Spline* road = followSpline.Get();
    while (road != nullptr) {
        co_await engine::WaitForEndOfFrame();
        // The spline may be destroyed during the wait, and the raw pointer would not show it, so
        // the reference is tested again before road is used.
        if (!followSpline) {
            break;
        }
        const float percent = road->Travel(0.0f, distance);
        PlaceOnRoad(percent);
        // The speed is constant despite the field's name: at 10 units per second a frame of 0.02 s
        // adds 0.2 units. The position is set before the end test, so the body reaches the end of
        // the road.
        distance += accelerationRate * engine::Time::DeltaTime();
        if (percent >= 1.0f) {
            break;
        }
        engine::Vector3 direction = road->Evaluate(percent).forward;
        // Dropping the height keeps the body level on slopes. A truck mirrored by a negative x
        // scale needs the opposite direction, and a zero direction keeps the last rotation.
        direction.y = 0.0f;
        if (GetTransform().LocalScale().x < 0.0f) {
            direction = -direction;
        }
        if (engine::Transform* body = movingTransform.Get();
            body != nullptr && direction.SqrMagnitude() > 0.0f) {
            body->SetRotation(BodyRotation(direction));
        }
    }
    if (GrinderDropoff* target = grinder.Get(); target != nullptr && pile) {
        PlayerController* watcher = PlayerController::Instance();
        const engine::Vector3 at = movingTransform ? movingTransform->Position() : GetTransform().Position();
        // A missing player counts as unseen. At 25 units the load is taken at once; at exactly 20
        // it is still unloaded visibly.
        const bool unseen =
            watcher == nullptr ||
            engine::Vector3::Distance(at, watcher->GetTransform().Position()) > kUnseenDistance;
        target->Dump(pile.Get(), unseen);
        // Waits until the load has left the pile, so the truck does not jump back to its pad in
        // the middle of unloading.
        while (pile && pile->IsDumping()) {
            co_await engine::WaitForNextFrame();
        }
    }
    Respawn();
}

} // namespace game
