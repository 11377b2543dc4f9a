#include "game/gameplay/GrinderDropoff.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/async/Delay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/control/ADManager.h"
#include "game/control/GameManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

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
/// The dump that starts the trailer-cart hint.
constexpr int kCartHintDump = 2;
/// Seconds the magnet waits before it pulls, and after, with the vehicle held.
constexpr float kMagnetLeadIn = 0.5f;
constexpr float kMagnetLeadOut = 1.0f;
/// The magnet pauses after every this many chunks, for this many seconds, so they fly in a stream.
constexpr int kMagnetBatch = 10;
constexpr float kMagnetBatchPause = 0.05f;
/// Animator parameters.
const char* const kShaking = "Shaking";
const char* const kNumItems = "NumItems";

} // namespace

void GrinderDropoff::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        winHandle = manager->OnLevelWin.Add(this, [this] { CreditPendingAtWin(); });
        followingWin = true;
    }
    if (RubblePile* grinding = attachedPile.Get()) {
        if (const engine::Transform* base = grinding->collectionBaseTransform.Get()) {
            baseStart = base->LocalPosition();
        }
        countHandle = grinding->OnValueChanged.Add(this, [this](int count) {
            if (engine::Animator* animator = anim.Get()) {
                animator->SetInteger(kNumItems, count);
            }
        });
    }
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) {
        return;
    }
    if (PlayerTutorialController* tutorial = player->GetPlayerTutorialController()) {
        tutorial->AddGrinder(*this);
    }
    if (pile.Get() == nullptr && cashAddUp.Get() == nullptr) {
        cashAddUp = player->GetCashAddUp();
    }
}

void GrinderDropoff::OnDestroy() {
    GameManager* manager = GameManager::Instance();
    if (followingWin && manager != nullptr) {
        manager->OnLevelWin.Remove(winHandle);
    }
    followingWin = false;
    if (RubblePile* grinding = attachedPile.Get()) {
        grinding->OnValueChanged.Remove(countHandle);
    }
}

void GrinderDropoff::OnTriggerEnter(engine::Collider& other) {
    PlayerController* player = PlayerController::OfBody(other.AttachedRigidbody());
    PlayerResourceController* cargo = player != nullptr ? player->GetPlayerResourceController() : nullptr;
    if (cargo == nullptr) {
        return;
    }
    for (const engine::Ref<RubblePile>& held : cargo->Piles()) {
        if (RubblePile* loaded = held.Get(); loaded != nullptr && !loaded->AllPieces().empty()) {
            Dump(loaded, false);
        }
    }
}

float GrinderDropoff::DumpInto(RubblePile& dumped, bool instant) {
    RubblePile* grinding = attachedPile.Get();
    if (grinding == nullptr) {
        return 0.0f;
    }
    const float value = dumped.Dump(grinding, instant);
    // Without a cash pile the value is paid as each piece is ground, not here.
    if (pile.Get() != nullptr && !paidOut) {
        cashValue += value;
        valueCredited += value;
    }
    return value;
}

void GrinderDropoff::Dump(RubblePile* dumped, bool instant) {
    if (dumped == nullptr || attachedPile.Get() == nullptr) {
        return;
    }
    DumpInto(*dumped, instant);
    numDropoff += 1;
    if (numDropoff == kCartHintDump) {
        PlayerController* player = PlayerController::Instance();
        if (PlayerTutorialController* tutorial =
                player != nullptr ? player->GetPlayerTutorialController() : nullptr) {
            tutorial->ActivateCartTutorial();
        }
    }
    StartRoutine(InterstitialAfter(dumped));
    DropOff(0.0f);
}

void GrinderDropoff::ResetGrindingBase() {
    RubblePile* grinding = attachedPile.Get();
    engine::Transform* base = grinding != nullptr ? grinding->collectionBaseTransform.Get() : nullptr;
    if (base != nullptr && grinding->AllPieces().empty()) {
        base->SetLocalPosition(baseStart);
    }
}

void GrinderDropoff::DropOff(float /*value*/) {
    if (isTutorialActive) {
        onTutorialCompleted.Invoke(this);
    }
    isTutorialCompleted = true;
}

engine::Routine GrinderDropoff::InterstitialAfter(engine::Ref<RubblePile> dumped) {
    while (dumped && dumped->IsDumping()) {
        co_await engine::WaitForNextFrame();
    }
    if (ADManager* ads = ADManager::Instance()) {
        ads->OnInterstitialTrigger(true);
    }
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

void GrinderDropoff::SetMagnetCamera(bool on) {
    if (engine::VirtualCamera* camera = magnetCamera.Get()) {
        camera->GetGameObject().SetActive(on);
    }
}

engine::Task<> GrinderDropoff::MagnitizeAllPieces() {
    engine::Ref<GrinderDropoff> self(this);
    GameManager* manager = GameManager::Instance();
    engine::Ref<PlayerVehicleMovementController> movement(PlayerController::CurrentMovement());
    if (manager == nullptr || isMagnetizing) {
        co_return;
    }
    const std::vector<engine::Ref<FallingBuildingPiece>>& chunks = manager->AllFallingBuildingPieces;
    engine::Ref<GameManager> level(manager);
    isMagnetizing = true;
    SetMagnetCamera(true);
    // The blocker is keyed by the grinder's address, so it comes off even if the grinder is gone.
    const void* owner = this;
    if (movement) {
        movement->AddMovementBlocker(owner, false);
    }
    co_await engine::DelayScaled(kMagnetLeadIn);
    for (int i = static_cast<int>(chunks.size()) - 1; self && level && i >= 0; --i) {
        if (i >= static_cast<int>(chunks.size())) {
            continue;
        }
        FallingBuildingPiece* chunk = chunks[static_cast<std::size_t>(i)].Get();
        RubblePile* magnet = self->magnetPile.Get();
        if (chunk == nullptr || chunk->DestroyOnLanding || chunk->Collected ||
            chunk->IsBeingInstantDestroyed || !(chunk->IsFalling() || chunk->IsGrounded)) {
            continue;
        }
        // A full magnet pile leaves the chunk loose and collectable rather than taking it half way.
        if (magnet == nullptr || !magnet->HasRoom()) {
            continue;
        }
        chunk->ActivateCollectedStatus();
        magnet->CollectPiece(chunk, false, false);
        if (i != 0 && i % kMagnetBatch == 0) {
            co_await engine::DelayScaled(kMagnetBatchPause);
        }
    }
    co_await engine::DelayScaled(kMagnetLeadOut);
    if (movement) {
        movement->RemoveMovementBlocker(owner);
    }
    if (self) {
        self->SetMagnetCamera(false);
        self->isMagnetizing = false;
    }
}

void GrinderDropoff::Update() {
    GrindMagnetPile();
    PayNotes();
    Grind();
}

void GrinderDropoff::GrindMagnetPile() {
    // What the magnet pulled (or a model handed on) goes through the grinder like a load, so it is paid.
    RubblePile* magnet = magnetPile.Get();
    if (magnet != nullptr && !isMagnetizing && !magnet->IsDumping() && !magnet->AllPieces().empty()) {
        DumpInto(*magnet, false);
    }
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

void GrinderDropoff::SetShaking(bool shaking) {
    if (shaking == isShaking) {
        return;
    }
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool(kShaking, shaking);
    }
    isShaking = shaking;
}

void GrinderDropoff::Grind() {
    RubblePile* grinding = attachedPile.Get();
    if (grinding == nullptr) {
        return;
    }
    if (grinding->AllPieces().empty()) {
        SetShaking(false);
        return;
    }
    SetShaking(true);
    if (engine::Transform* base = grinding->collectionBaseTransform.Get()) {
        const float factor =
            std::max(static_cast<float>(grinding->CurrentNumberPieces()) / kSinkPieces, kMinSink);
        engine::Vector3 position = base->Position();
        position.y -= engine::Time::DeltaTime() * grindSpeedMultiplier * factor;
        base->SetPosition(position);
    }
    const float value = grinding->DestroyPiecesBelowPosition(grinding->GetTransform().Position().y);
    ScriptableCurrency* cash = CashCurrency();
    if (!paidOut && pile.Get() == nullptr && cashAddUp.Get() != nullptr && cash != nullptr && value > 0.0f) {
        cashAddUp->Increment(value * cash->GetCurrentMultiplier());
        valueCredited += value * cash->GetCurrentMultiplier();
    }
}

float GrinderDropoff::UnpaidValue() const {
    float owed = cashValue;
    if (const RubblePile* magnet = magnetPile.Get()) {
        owed += magnet->CurrentValue();
    }
    // Without a cash pile a piece is paid when it is ground, so those still in the grinder are owed.
    const RubblePile* grinding = attachedPile.Get();
    if (pile.Get() == nullptr && grinding != nullptr) {
        for (const engine::Ref<CollectablePiece>& piece : grinding->AllPieces()) {
            if (piece) {
                owed += piece->Value();
            }
        }
    }
    return owed;
}

void GrinderDropoff::CreditPendingAtWin() {
    // What the grinder still owes is credited at the win, as the cash pile's own payout is; after it
    // the grinder pays nothing more, so nothing is paid twice.
    const float owed = UnpaidValue();
    ScriptableCurrency* cash = CashCurrency();
    if (owed > 0.0f && cash != nullptr) {
        cash->IncrementValue(owed, std::string(CashPile::kForgottenCashItem), true);
        // The notes still owed were counted when their load was taken on.
        valueCredited += owed - cashValue;
    }
    cashValue = 0.0f;
    paidOut = true;
}

} // namespace game
