#include "game/gameplay/GrinderDropoff.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/control/GameManager.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

namespace {

/// At most this many notes are pending at once: bigger loads get bigger notes.
constexpr float kMaxPendingNotes = 250.0f;
/// Seconds between spawns for a single pending note.
constexpr float kSpawnInterval = 0.4f;
/// Pending notes beyond this no longer speed up the spawns.
constexpr int kFastestPending = 8;
/// Pending notes per note spawned in one go.
constexpr float kNotesPerSpawn = 50.0f;
/// Pieces at which the grinding pile sinks at the plain speed.
constexpr float kSinkPieces = 100.0f;
/// The slowest sinking factor, for small loads.
constexpr float kMinSink = 0.75f;
/// Seconds of a single piece's move into the grinding pile.
constexpr float kSingleMoveTime = 0.25f;
/// Analytics item of money paid at the win.
const char* const kForgottenCashItem = "Forgoten Cash";

} // namespace

void GrinderDropoff::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        winHandle = manager->OnLevelWin.Add(this, [this] { CreditPendingAtWin(); });
        followingWin = true;
    }
}

void GrinderDropoff::OnDestroy() {
    GameManager* manager = GameManager::Instance();
    if (followingWin && manager != nullptr) {
        manager->OnLevelWin.Remove(winHandle);
    }
    followingWin = false;
}

void GrinderDropoff::Dump(RubblePile* dumped, bool instant) {
    RubblePile* grinding = attachedPile.Get();
    if (dumped == nullptr || grinding == nullptr) {
        return;
    }
    const float value = dumped->Dump(grinding, instant);
    // Without a cash pile the value is paid as each piece is ground, not here.
    if (pile.Get() != nullptr) {
        cashValue += value;
    }
    numDropoff += 1;
}

void GrinderDropoff::CollectSinglePiece(CollectablePiece* piece) {
    if (RubblePile* grinding = attachedPile.Get()) {
        grinding->CollectPiece(piece, true, false, false, engine::Ease::Linear, kSingleMoveTime);
    }
}

void GrinderDropoff::AddItemsToPile(CollectablePiece* piece) {
    if (RubblePile* magnet = magnetPile.Get()) {
        // Handed-on pieces have nowhere else to go, so the magnet pile takes them even when full.
        magnet->CollectPiece(piece, true, false);
    }
}

void GrinderDropoff::Update() {
    PayNotes();
    Grind();
}

void GrinderDropoff::PayNotes() {
    CashPile* cashPile = pile.Get();
    if (cashValue <= 0.0f || cashPile == nullptr) {
        return;
    }
    const float noteValue = std::max(valuePerStack, cashValue / kMaxPendingNotes);
    const int moneyIndex = static_cast<int>(std::nearbyint(noteValue / valuePerStack)) - 1;
    const int pending = static_cast<int>(std::ceil(cashValue / noteValue));
    const float now = engine::Time::ScaledTime();
    if (now <= lastCashTime + kSpawnInterval / static_cast<float>(std::min(pending, kFastestPending))) {
        return;
    }
    engine::Transform* spawn = cashSpawnTransform.Get();
    const engine::Vector3 at = spawn != nullptr ? spawn->Position() : GetTransform().Position();
    if (cashPile->IsFull()) {
        cashPile->TrySpawnCash(1, at, cashValue, 0, false);
        cashValue = 0.0f;
    } else {
        const int num = static_cast<int>(std::ceil(static_cast<float>(pending) / kNotesPerSpawn));
        const float amount = std::min(cashValue, noteValue);
        cashPile->TrySpawnCash(num, at, amount, moneyIndex, false);
        // The last spawn of a load pays the remainder; never owe below zero.
        cashValue = std::max(0.0f, cashValue - amount * static_cast<float>(num));
    }
    lastCashTime = now;
}

void GrinderDropoff::Grind() {
    RubblePile* grinding = attachedPile.Get();
    if (grinding == nullptr || grinding->AllPieces().empty()) {
        return;
    }
    if (engine::Transform* base = grinding->collectionBaseTransform.Get()) {
        const float factor =
            std::max(static_cast<float>(grinding->CurrentNumberPieces()) / kSinkPieces, kMinSink);
        engine::Vector3 position = base->Position();
        position.y -= engine::Time::DeltaTime() * grindSpeedMultiplier * factor;
        base->SetPosition(position);
    }
    const float value = grinding->DestroyPiecesBelowPosition(grinding->GetTransform().Position().y);
    ScriptableCurrency* cash = CashCurrency();
    if (pile.Get() == nullptr && cashAddUp.Get() != nullptr && cash != nullptr && value > 0.0f) {
        cashAddUp->Increment(value * cash->GetCurrentMultiplier());
    }
}

void GrinderDropoff::CreditPendingAtWin() {
    // Money the notes have not paid yet is credited at the win, as the cash pile's own payout is.
    ScriptableCurrency* cash = CashCurrency();
    if (cashValue > 0.0f && cash != nullptr) {
        cash->IncrementValue(cashValue, std::string(kForgottenCashItem), true);
    }
    cashValue = 0.0f;
}

} // namespace game
