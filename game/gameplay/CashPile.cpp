/*
 * Turns money into notes lying on a pile's slots and later releases them for collection.
 * TrySpawnCash takes notes from the pool and either has a player on the pad collect them or passes
 * them to AddCash, which lays them on slots; a full pile gets richer notes instead of more.
 * ActivateAllCash moves the lying notes to releasedCash, and FullCashOut, run on a level win,
 * cashes out what is left in both lists. The notes of one spawn together carry count times value,
 * so a change to the spawn loop must keep the remainder on its last note.
 */
#include "game/gameplay/CashPile.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/control/GameManager.h"
#include "game/control/resources/ResourceManager.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

/// The fly-in: out along the slot's forward axis, then down onto the slot with a bounce.
constexpr float kFlyOut = 0.1f;
// Used for both legs of the flight, which so lasts one second after its delay.
constexpr float kFlyStep = 0.5f;
/// Each further note of one spawn waits this much longer, up to the cap.
constexpr float kFlyStagger = 0.05f;
constexpr float kMaxFlyDelay = 5.0f;
/// Slots face up: a quarter turn back about the right axis.
constexpr float kFaceUp = -90.0f;

} // namespace

void CashPile::Awake() {
    GetGameObject().SetLayer(kCashPileLayer);
    // The capacity counts every entry of the slot list, unset ones included.
    maxCash = static_cast<int>(allCashPositions.size());
    if (!col) {
        MakeVolume();
    }
    rb = GetGameObject().GetComponent<engine::Rigidbody>();
    if (!rb) {
        rb = GetGameObject().AddComponent<engine::Rigidbody>();
    }
    // Kinematic, so that forces and gravity do not move the pile.
    rb->SetIsKinematic(true);
}

// Builds a trigger box from the slots' world positions: their spread gives its size and their
// average its centre.
void CashPile::MakeVolume() {
    engine::Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::max()};
    // The bounds start inverted, so that the first slot found sets both of them.
    engine::Vector3 high = low * -1.0f;
    engine::Vector3 sum;
    int count = 0;
    for (const engine::Ref<engine::Transform>& slot : allCashPositions) {
        if (const engine::Transform* at = slot.Get()) {
            const engine::Vector3 p = at->Position();
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            sum = sum + p;
            ++count;
        }
    }
    col = GetGameObject().AddComponent<engine::BoxCollider>();
    col->SetIsTrigger(true);
    // Without a slot the bounds are still inverted and the average would divide by zero, so the
    // box is left as it was created.
    if (count == 0) {
        return;
    }
    const engine::Vector3 scale = GetTransform().LossyScale();
    // The box's size is in local units, so the world spread is divided by the scale: 6 units at
    // scale 2 give 3. An axis with zero scale keeps the spread undivided.
    const auto per = [](float spread, float axis) {
        return axis != 0.0f ? spread / axis : spread;
    };
    col->SetCenter(GetTransform().InverseTransformPoint(sum / static_cast<float>(count)));
    col->SetSize({per(high.x - low.x, scale.x), per(high.y - low.y, scale.y), per(high.z - low.z, scale.z)});
}

void CashPile::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        winHandle = manager->OnLevelWin.Add(this, [this] { FullCashOut(); });
        followingWin = true;
    }
}

// FullCashOut calls this too; the cleared flag keeps a second run from removing the handle again.
void CashPile::OnDestroy() {
    GameManager* manager = GameManager::Instance();
    if (followingWin && manager != nullptr) {
        manager->OnLevelWin.Remove(winHandle);
    }
    followingWin = false;
}

bool CashPile::PlayerOnPad() const {
    const WorldGroundPlayerTrigger* pad = playerTrigger.Get();
    return pad != nullptr && pad->PlayerInZone;
}

// Without a player the distance is 0, which counts as near, so TrySpawnCash still animates the
// notes unless told to be instant.
float CashPile::PlayerDistance() const {
    const PlayerController* player = PlayerController::Instance();
    return player != nullptr ? (player->GetTransform().Position() - GetTransform().Position()).Magnitude()
                             : 0.0f;
}

// Falls back to a bare note in three cases: no resource manager, no object from the pool, or an
// object without the note component.
CollectableCash* CashPile::SpawnNote(engine::Vector3 position) {
    ResourceManager* pools = ResourceManager::Instance();
    engine::GameObject* object =
        pools != nullptr ? pools->SpawnFromPool(CollectableCash::kPoolTag, position) : nullptr;
    CollectableCash* note = object != nullptr ? object->GetComponent<CollectableCash>() : nullptr;
    if (note != nullptr) {
        return note;
    }
    // Without the pool the money still has to arrive: a bare note carries it.
    engine::GameObject* bare = engine::GameObject::Create(CollectableCash::kPoolTag);
    bare->GetTransform().SetPosition(position);
    return bare->AddComponent<CollectableCash>();
}

// Pays num times value in one of three ways: spread over the lying notes when the pile is full,
// collected at once when the player is on the pad, or laid on the slots.
void CashPile::TrySpawnCash(int num, engine::Vector3 spawnPosition, float value, int index, bool instant) {
    if (num <= 0) {
        return;
    }
    if (IsFull()) {
        const float total = static_cast<float>(num) * value;
        // Divided by the slot count, not by the notes still there: with 20 slots, a total of 100
        // and 18 notes left, 17 of them gain 5 each and the last gains 15.
        const float share = total / static_cast<float>(std::max(maxCash, 1));
        std::vector<CollectableCash*> lying;
        for (const engine::Ref<CollectableCash>& note : allCash) {
            if (note.Get() != nullptr) {
                lying.push_back(note.Get());
            }
        }
        if (lying.empty()) {
            // A pile without slots (broken content) pays straight away rather than lose the money.
            engine::Log::Error("CashPile: no slots to pay " + std::to_string(total) +
                               " onto; credited at once");
            if (ScriptableCurrency* cash = CashCurrency()) {
                cash->IncrementValue(total * cash->GetCurrentMultiplier());
            }
            return;
        }
        float given = 0.0f;
        for (std::size_t i = 0; i < lying.size(); ++i) {
            // The last note takes the rest, so the pile gains exactly the total.
            const float gain = i + 1 == lying.size() ? total - given : share;
            lying[i]->Value += gain;
            given += gain;
        }
        return;
    }
    // One note fewer than the slots, yet at least one, so a one-slot pile still gets the money.
    const int n = std::min(num, std::max(1, maxCash - 1));
    const int lyingCount = static_cast<int>(allCash.size());
    const bool onPad = PlayerOnPad();
    PlayerController* player = PlayerController::Instance();
    std::vector<CollectableCash*> setAside;
    for (int spawned = 1; spawned <= n; ++spawned) {
        CollectableCash* note = SpawnNote(spawnPosition);
        note->SetValueAndInitialize(value, index, this);
        // True when this note takes the last free place. With 20 slots, 17 notes lying and 10
        // asked for, the third note makes 17 + 2 + 1 = 20, so it also carries the other 7 and the
        // loop ends. On the pad notes take no slot, so the limit does not apply.
        const bool fills = !onPad && lyingCount + static_cast<int>(setAside.size()) + 1 >= maxCash;
        if (spawned == n || fills) {
            // The last note carries the asked notes that were not spawned.
            note->Value += value * static_cast<float>(num - spawned);
        }
        if (onPad) {
            engine::Transform& transform = note->GetTransform();
            // A note spawned on the pad is not parented to a slot here, so it is given the first
            // slot's world scale directly.
            if (const engine::Transform* first = maxCash > 0 ? allCashPositions[0].Get() : nullptr) {
                transform.SetLocalScale(first->LossyScale());
            }
            transform.SetRotation(engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, 360.0f),
                                                                engine::Random::InsideUnitSphere()));
            note->Collect(player, false);
        } else {
            setAside.push_back(note);
        }
        if (fills) {
            break;
        }
    }
    // On the pad nothing was set aside, so this call then has no notes to place.
    AddCash(setAside, !instant && PlayerDistance() <= kAnimateReach);
}

void CashPile::AddCash(const std::vector<CollectableCash*>& cash, bool doAnimate) {
    float delay = 0.0f;
    for (CollectableCash* note : cash) {
        // Notes past the last slot share it: with 20 slots, the 21st note gets min(20, 19) = 19.
        // Without slots the index is -1, and the note is listed but not placed.
        const int slot = std::min(static_cast<int>(allCash.size()), maxCash - 1);
        allCash.emplace_back(note);
        OnCashNumberChanged.Invoke(static_cast<int>(allCash.size()));
        engine::Transform* at = slot >= 0 ? allCashPositions[static_cast<std::size_t>(slot)].Get() : nullptr;
        if (at == nullptr) {
            continue;
        }
        engine::Transform& transform = note->GetTransform();
        // Keeps the world position, so that the fly-in starts from where the note was spawned;
        // scale and rotation are then matched to the slot.
        transform.SetParent(at, true);
        transform.SetLocalScale(engine::Vector3::One());
        transform.SetRotation(at->Rotation());
        if (!doAnimate) {
            transform.SetLocalPosition({});
            continue;
        }
        engine::Sequence fly = engine::Tweens::CreateSequence();
        // Notes set off 0.05 s apart: the third waits 0.1 s, and from about the 101st on the wait
        // stays at 5 s.
        fly.AppendInterval(std::min(delay, kMaxFlyDelay));
        fly.Append(engine::DOLocalMove(transform, engine::Vector3::Forward() * kFlyOut, kFlyStep));
        fly.Append(engine::DOLocalMove(transform, engine::Vector3::Zero(), kFlyStep)
                       .SetEase(engine::Ease::OutBounce));
        note->AddTween(fly);
        delay += kFlyStagger;
    }
}

void CashPile::ActivateAllCash() {
    // Cleared first: a released note's own touch must not release the pile a second time.
    std::vector<engine::Ref<CollectableCash>> released;
    released.swap(allCash);
    const engine::Vector3 at = GetTransform().Position();
    // Forgets notes of earlier releases that are gone or collected, so that the list does not keep
    // growing with each release.
    std::erase_if(releasedCash,
                  [](const engine::Ref<CollectableCash>& note) { return !note || note->IsCollected(); });
    for (const engine::Ref<CollectableCash>& note : released) {
        if (CollectableCash* lying = note.Get()) {
            const bool far =
                (lying->GetTransform().Position() - at).Magnitude() > CollectableCash::kPileReach;
            lying->ActivateCollection(far);
            releasedCash.push_back(note);
        }
    }
    // Raised after the loop, so that listeners find the pile already empty and its notes
    // activated.
    OnCashActivated.Invoke();
    OnCashNumberChanged.Invoke(0);
}

void CashPile::FullCashOut() {
    // A plain call that only unsubscribes, so that another win event cannot cash the pile out
    // twice; the object itself is not destroyed.
    OnDestroy();
    float sum = 0.0f;
    for (const engine::Ref<CollectableCash>& note : allCash) {
        if (CollectableCash* left = note.Get()) {
            sum += left->CashOut();
        }
    }
    for (const engine::Ref<CollectableCash>& note : releasedCash) {
        // A pooled note picked up and handed out again lies elsewhere now; that pile pays for it.
        if (CollectableCash* left = note.Get(); left != nullptr && left->IsCollectable()) {
            sum += left->CashOut();
        }
    }
    // Credits both lists as one sum, and nothing at all when no value was left.
    if (ScriptableCurrency* cash = CashCurrency(); cash != nullptr && sum > 0.0f) {
        cash->IncrementValue(sum, std::string(kForgottenCashItem), true);
    }
    allCash.clear();
    releasedCash.clear();
    GetGameObject().SetActive(false);
}

// Matches by object and touches neither the note's value nor its place; a note that is not in the
// list changes nothing, and no count event is raised.
void CashPile::RemoveCash(CollectableCash* cash) {
    std::erase_if(allCash, [cash](const engine::Ref<CollectableCash>& note) { return note.Get() == cash; });
}

// Sets each slot to face up with a random turn between -random and random degrees. The tilt is the
// right-hand factor and applies first, so the turn is about the vertical axis. The rotation is
// replaced, not added to, so repeated calls do not build up.
void CashPile::AddRandomRotation(float random) {
    for (const engine::Ref<engine::Transform>& slot : allCashPositions) {
        if (engine::Transform* at = slot.Get()) {
            const engine::Quaternion turn =
                engine::Quaternion::Euler(0.0f, engine::Random::Range(-random, random), 0.0f);
            at->SetRotation(turn * engine::Quaternion::AngleAxis(kFaceUp, engine::Vector3::Right()));
        }
    }
}

} // namespace game
