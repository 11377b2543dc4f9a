/*
 * Spreads collected pieces over a set of piles and reports how much they hold together. Pieces
 * enter through CollectPiece one at a time or through CollectPile in bulk, and a turn index shared
 * between calls spreads the single ones. Pile events lead back to PileValueChanged, which recounts
 * everything and announces the total and any change of the full status. Powerup events take
 * another path, which works out one multiplier and pushes it to every pile.
 */
#include "game/vehicle/PlayerResourceController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"
#include "game/gameplay/CollectableCash.h"

namespace game {

namespace {

/// Tries of the round robin before a call gives up on finding a usable pile.
constexpr int kMaxPileTries = 11;
/// Multiplier of the day capacity powerup; the others add to the base of 1.
constexpr float kDayMultiplier = 1.35f;
/// Added by the timed capacity powerup.
constexpr float kTimedBonus = 1.0f;
/// Added by each permanent capacity powerup.
constexpr float kForeverBonus = 0.25f;

// The hierarchy test also rules out a pile whose parent object is switched off.
bool Active(const RubblePile* pile) {
    return pile != nullptr && pile->GetGameObject().ActiveInHierarchy();
}
// A dumping pile gets no share in the counts of room and cargo, though PileValueChanged still
// includes it.
bool Usable(const RubblePile* pile) {
    return Active(pile) && !pile->IsDumping();
}
bool IsOn(const engine::Ref<ScriptablePowerup>& powerup) {
    return powerup.Get() != nullptr && powerup->Active;
}

} // namespace

// Start and OnDestroy both walk this list and skip its nulls, matching handles by position, so the
// order must be the same for both.
std::vector<ScriptablePowerup*> PlayerResourceController::Powerups() const {
    return {capacityPowerup.Get(), capacityDayPowerup.Get(), capacityPowerupForever.Get(),
            capacityPowerupForever2.Get()};
}

void PlayerResourceController::Start() {
    for (ScriptablePowerup* powerup : Powerups()) {
        if (powerup != nullptr) {
            powerupHandles.push_back(powerup->OnActiveStatusChanged.Add(
                this, [this](bool, ScriptablePowerup*) { CapacityPowerupStatusChanged(); }));
        }
    }
    // Picks up powerups that were on before the subscription, for piles that have already joined.
    CapacityPowerupStatusChanged();
}

void PlayerResourceController::OnDestroy() {
    std::size_t next = 0;
    for (ScriptablePowerup* powerup : Powerups()) {
        // The index moves on only for a powerup that is set, just as Start stored the handles. If
        // Start never ran, the handle list is empty and nothing is removed.
        if (powerup != nullptr && next < powerupHandles.size()) {
            powerup->OnActiveStatusChanged.Remove(powerupHandles[next++]);
        }
    }
}

void PlayerResourceController::OnTriggerEnter(engine::Collider& other) {
    CollectableCash* note = other.GetGameObject().GetComponent<CollectableCash>();
    if (note != nullptr && note->IsCollectable()) {
        note->SetPendingCollectionActive();
    }
}

// The day powerup replaces the base of 1 and does not multiply the rest. Day and timed together
// give 1.35 + 1 = 2.35, both permanent ones raise that to 2.85, and with none active the result is
// 1.
float PlayerResourceController::CapacityMultiplier() const {
    return (IsOn(capacityDayPowerup) ? kDayMultiplier : 1.0f) + (IsOn(capacityPowerup) ? kTimedBonus : 0.0f) +
           (IsOn(capacityPowerupForever) ? kForeverBonus : 0.0f) +
           (IsOn(capacityPowerupForever2) ? kForeverBonus : 0.0f);
}

void PlayerResourceController::CapacityPowerupStatusChanged() {
    const float multiplier = CapacityMultiplier();
    for (const engine::Ref<RubblePile>& pile : piles) {
        if (RubblePile* held = pile.Get()) {
            held->SetCapacityMultiplier(multiplier);
        }
    }
}

// Ignores a pile that is already held; a second entry would count its pieces twice and subscribe
// to its events again.
void PlayerResourceController::AddPile(RubblePile* pile) {
    if (pile == nullptr ||
        std::any_of(piles.begin(), piles.end(),
                    [pile](const engine::Ref<RubblePile>& held) { return held.Get() == pile; })) {
        return;
    }
    piles.emplace_back(pile);
    pile->OnValueChanged.Add(this, [this](int) { PileValueChanged(); });
    pile->OnMaxValueChanged.Add(this, [this](int) { PileValueChanged(); });
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->IsConstructionZone) {
        pile->SetToUnlimited();
    } else {
        // A pile that joins while a capacity powerup runs gets its share too.
        pile->SetCapacityMultiplier(CapacityMultiplier());
    }
    // The new pile may bring pieces or room, so the total and the full status are recounted at
    // once.
    PileValueChanged();
}

// The pieces are only listed, not taken out of their piles, so the caller decides what becomes of
// them. Empty references are skipped, and a listed pile that is not in the cargo still yields its
// pieces. One recount at the end covers all removals.
std::vector<CollectablePiece*>
PlayerResourceController::ClearPiles(const std::vector<engine::Ref<RubblePile>>& pilesToRemove) {
    std::vector<CollectablePiece*> pieces;
    for (const engine::Ref<RubblePile>& removed : pilesToRemove) {
        RubblePile* pile = removed.Get();
        if (pile == nullptr) {
            continue;
        }
        for (const engine::Ref<CollectablePiece>& piece : pile->AllPieces()) {
            if (CollectablePiece* held = piece.Get()) {
                pieces.push_back(held);
            }
        }
        piles.erase(
            std::remove_if(piles.begin(), piles.end(),
                           [pile](const engine::Ref<RubblePile>& kept) { return kept.Get() == pile; }),
            piles.end());
    }
    PileValueChanged();
    return pieces;
}

// Nothing tells the caller whether a pile took the piece; without piles the call returns at once.
void PlayerResourceController::CollectPiece(CollectablePiece* piece, bool forceCollect,
                                            bool isNeatCollection) {
    if (piles.empty()) {
        return;
    }
    const int count = static_cast<int>(piles.size());
    // The index outlives a removal of piles. If it stood at 2 and two piles remain, it wraps to 0
    // before it is used.
    pileIndexOn %= count;
    for (int tries = 0; tries < kMaxPileTries; ++tries) {
        RubblePile* pile = piles[static_cast<std::size_t>(pileIndexOn)].Get();
        // Only the pile's own switch is tested here. One hidden through its parent gets past, and
        // the stricter Active test below sends the piece to another pile.
        if (pile == nullptr || !pile->GetGameObject().ActiveSelf() || pile->IsDumping()) {
            pileIndexOn = (pileIndexOn + 1) % count;
            continue;
        }
        if (engine::AudioSource* sound = pickupWrapper.Get()) {
            sound->Play();
        }
        if (Active(pile) && (forceCollect || pile->HasRoom())) {
            pile->CollectPiece(piece, forceCollect, isNeatCollection);
        } else {
            for (const engine::Ref<RubblePile>& other : piles) {
                RubblePile* candidate = other.Get();
                if (Active(candidate) && (forceCollect || candidate->HasRoom())) {
                    candidate->CollectPiece(piece, forceCollect, isNeatCollection);
                    break;
                }
            }
        }
        // The turn moves on from the pile whose turn it was, even if another took the piece. With
        // three piles, if pile 1 is full and pile 0 takes the piece, pile 2 is next.
        pileIndexOn = (pileIndexOn + 1) % count;
        return;
    }
}

void PlayerResourceController::CollectPile(RubblePile* pile) {
    std::vector<RubblePile*> targets;
    for (const engine::Ref<RubblePile>& held : piles) {
        if (Usable(held.Get())) {
            targets.push_back(held.Get());
        }
    }
    if (pile != nullptr && !targets.empty()) {
        pile->TransferToPiles(targets);
    }
}

// Can be false while IsFull is false too, because a dumping pile with room counts there but not
// here.
bool PlayerResourceController::CanCollectAnotherPiece() const {
    return std::any_of(piles.begin(), piles.end(), [](const engine::Ref<RubblePile>& held) {
        return Usable(held.Get()) && held->HasRoom();
    });
}

bool PlayerResourceController::DoesHaveAnyDropoff() const {
    return std::any_of(piles.begin(), piles.end(), [](const engine::Ref<RubblePile>& held) {
        return Usable(held.Get()) && !held->AllPieces().empty();
    });
}

// Tests Active and not Usable, since Usable rejects the very piles looked for here.
bool PlayerResourceController::IsPlayerDumping() const {
    return std::any_of(piles.begin(), piles.end(), [](const engine::Ref<RubblePile>& held) {
        return Active(held.Get()) && held->IsDumping();
    });
}

// Two usable piles holding 15 of 20 and 10 of 10 leave 5. A pile above its limit would lower the
// sum.
int PlayerResourceController::GetRemainingPieces() const {
    int remaining = 0;
    for (const engine::Ref<RubblePile>& held : piles) {
        if (Usable(held.Get())) {
            remaining += held->TotalNumberCanHold() - held->CurrentNumberPieces();
        }
    }
    return remaining;
}

// Starts from full and lets one active pile with room disprove it, so with no active pile the
// total is 0 and the status is full.
void PlayerResourceController::PileValueChanged() {
    currentNumberPieces = 0;
    isFull = true;
    for (const engine::Ref<RubblePile>& held : piles) {
        if (Active(held.Get())) {
            currentNumberPieces += held->CurrentNumberPieces();
            if (held->HasRoom()) {
                isFull = false;
            }
        }
    }
    // Goes out on every recount, even with an unchanged total. Both fields are already updated, so
    // listeners that read them see the new state.
    OnHeldAmountChanged.Invoke(currentNumberPieces);
    if (isFull != currentFullStatus) {
        // Stored before anyone is told, so a listener that sets off another recount is compared
        // with the new status and does not repeat this announcement.
        currentFullStatus = isFull;
        if (IGameScreens* screens = IGameScreens::Current()) {
            screens->SetFullStatus(isFull);
        }
        OnFullStatusChanged.Invoke(isFull);
        if (isFull) {
            OnFull.Invoke();
        }
    }
}

} // namespace game
