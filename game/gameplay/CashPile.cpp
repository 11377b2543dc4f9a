#include "game/gameplay/CashPile.h"

#include <algorithm>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/control/GameManager.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

namespace {

/// Analytics item of notes paid at the win.
const char* const kForgottenCashItem = "Forgoten Cash";

} // namespace

void CashPile::Awake() {
    maxCash = static_cast<int>(allCashPositions.size());
}

void CashPile::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        winHandle = manager->OnLevelWin.Add(this, [this] { FullCashOut(); });
        followingWin = true;
    }
}

void CashPile::OnDestroy() {
    GameManager* manager = GameManager::Instance();
    if (followingWin && manager != nullptr) {
        manager->OnLevelWin.Remove(winHandle);
    }
    followingWin = false;
}

void CashPile::TrySpawnCash(int num, engine::Vector3 spawnPosition, float value, int index,
                            bool /*instant*/) {
    if (num <= 0) {
        return;
    }
    if (IsFull()) {
        const float total = static_cast<float>(num) * value;
        const float share = total / static_cast<float>(std::max(maxCash, 1));
        float given = 0.0f;
        std::vector<CollectableCash*> lying;
        for (const engine::Ref<CollectableCash>& note : allCash) {
            if (note.Get() != nullptr) {
                lying.push_back(note.Get());
            }
        }
        if (lying.empty()) {
            engine::Log::Error("CashPile: no slots to pay " + std::to_string(total) + " onto");
            return;
        }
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
    const int room = maxCash - static_cast<int>(allCash.size());
    std::vector<CollectableCash*> spawned;
    for (int i = 0; i < n && static_cast<int>(spawned.size()) < room; ++i) {
        engine::GameObject* object = engine::GameObject::Create("CashPayout");
        object->GetTransform().SetPosition(spawnPosition);
        auto* note = object->AddComponent<CollectableCash>();
        note->SetValueAndInitialize(value, index, this);
        spawned.push_back(note);
    }
    spawned.back()->Value += value * static_cast<float>(num - static_cast<int>(spawned.size()));
    AddCash(spawned);
}

void CashPile::AddCash(const std::vector<CollectableCash*>& cash) {
    for (CollectableCash* note : cash) {
        const int slot = std::min(static_cast<int>(allCash.size()), maxCash - 1);
        allCash.emplace_back(note);
        OnCashNumberChanged.Invoke(static_cast<int>(allCash.size()));
        if (slot >= 0) {
            if (engine::Transform* at = allCashPositions[static_cast<std::size_t>(slot)].Get()) {
                note->GetTransform().SetParent(at, false);
                note->GetTransform().SetLocalPosition({});
            }
        }
    }
}

void CashPile::ActivateAllCash() {
    for (const engine::Ref<CollectableCash>& note : allCash) {
        if (CollectableCash* lying = note.Get()) {
            lying->ActivateCollection();
        }
    }
    allCash.clear();
    OnCashActivated.Invoke();
    OnCashNumberChanged.Invoke(0);
}

void CashPile::FullCashOut() {
    OnDestroy();
    float sum = 0.0f;
    for (const engine::Ref<CollectableCash>& note : allCash) {
        if (CollectableCash* lying = note.Get(); lying != nullptr && !lying->IsCollected()) {
            sum += lying->Value;
        }
    }
    if (ScriptableCurrency* cash = CashCurrency(); cash != nullptr && sum > 0.0f) {
        cash->IncrementValue(sum, std::string(kForgottenCashItem), true);
    }
    allCash.clear();
    GetGameObject().SetActive(false);
}

} // namespace game
