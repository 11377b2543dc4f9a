#include "game/gameplay/RubblePile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/control/GameManager.h"

namespace game {

namespace {

/// Capacity of an unlimited pile.
constexpr int kUnlimited = std::numeric_limits<int>::max();
/// Below this length a random direction is treated as none.
constexpr float kTinyLength = 1e-5f;

bool InConstructionZone() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->IsConstructionZone;
}

engine::Vector3 UnitOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length <= kTinyLength ? engine::Vector3{} : v / length;
}

} // namespace

void RubblePile::Awake() {
    if (!overrideCapacity.empty()) {
        levelCapacityDictionary.clear();
        for (std::size_t i = 0; i < overrideCapacity.size(); ++i) {
            levelCapacityDictionary[static_cast<int>(i)] = overrideCapacity[i];
        }
    }
    if (hasUnlimitedCapactiy) {
        SetTotal(kUnlimited);
    } else if (capacityUpgrade.Get() != nullptr) {
        FollowUpgrade(true);
        SetCapacityUpgrade(capacityUpgrade->GetUpgradeLevel());
    } else {
        SetTotal(levelCapacityDictionary.begin()->second);
    }
}

void RubblePile::Start() {
    if (InConstructionZone()) {
        SetToUnlimited();
    }
}

void RubblePile::OnDestroy() {
    FollowUpgrade(false);
}

void RubblePile::FollowUpgrade(bool follow) {
    ScriptableUpgrade* upgrade = capacityUpgrade.Get();
    if (follow == followingUpgrade || upgrade == nullptr) {
        return;
    }
    followingUpgrade = follow;
    if (follow) {
        upgradeHandle = upgrade->OnLevelChanged.Add(
            this, [this](ScriptableUpgrade*, int level) { SetCapacityUpgrade(level); });
    } else {
        upgrade->OnLevelChanged.Remove(upgradeHandle);
    }
}

void RubblePile::SetTotal(int total) {
    totalNumberCanHold = total;
    OnMaxValueChanged.Invoke(total);
}

void RubblePile::SetCount(int count) {
    currentNumberPieces = count;
    OnValueChanged.Invoke(count);
}

void RubblePile::SetCapacityUpgrade(int level) {
    if (hasUnlimitedCapactiy) {
        return;
    }
    const auto entry = levelCapacityDictionary.find(level);
    if (entry != levelCapacityDictionary.end()) {
        SetTotal(entry->second);
    } else {
        // Beyond the table the capacity grows by a step per level; the step count kept as it always was.
        const int count = static_cast<int>(levelCapacityDictionary.size());
        SetTotal(levelCapacityDictionary.rbegin()->second +
                 postDictionaryValuePerLevel * (level + count - 1));
    }
    SetTotal(static_cast<int>(std::ceil(currentMultiplier * static_cast<float>(totalNumberCanHold))));
}

void RubblePile::SetCapacityMultiplier(float multiplier) {
    if (hasUnlimitedCapactiy) {
        return;
    }
    currentMultiplier = multiplier;
    if (ScriptableUpgrade* upgrade = capacityUpgrade.Get()) {
        SetCapacityUpgrade(upgrade->GetUpgradeLevel());
    }
}

void RubblePile::SetToUnlimited() {
    hasUnlimitedCapactiy = true;
    SetTotal(kUnlimited);
    FollowUpgrade(false);
}

engine::Vector3 RubblePile::NextSpot(int held) const {
    if (isCircle) {
        engine::Vector3 direction = engine::Random::OnUnitSphere();
        direction.y = 0.0f;
        return UnitOrZero(direction) * maxRadius;
    }
    if (stickToRadiusShell) {
        return engine::Random::OnUnitSphere() * maxRadius;
    }
    const float reach = static_cast<float>(held) * radiusIncrement;
    const float r = std::clamp(reach, 0.0f, maxRadius);
    const engine::Vector3 u = UnitOrZero(engine::Random::InsideUnitSphere());
    return engine::Vector3{u.x, std::fabs(u.y), u.z} * r +
           engine::Vector3{0.0f, heightToRadiusMultiplier * (reach - r), 0.0f};
}

bool RubblePile::CollectPiece(CollectablePiece* piece, bool forceCollect, bool /*collectNeatly*/) {
    if (piece == nullptr || (!forceCollect && !HasRoom())) {
        return false;
    }
    if (holder.Get() == nullptr) {
        engine::Transform* base = collectionBaseTransform.Get();
        engine::GameObject* made = engine::GameObject::Create("Holder");
        made->GetTransform().SetParent(base != nullptr ? base : &GetTransform(), false);
        holder = &made->GetTransform();
    }
    const int held = actualNumberPiecesHeld;
    allPieces.emplace_back(piece);
    actualNumberPiecesHeld += 1;
    currentValue += piece->Value;
    SetCount(currentNumberPieces + 1);
    piece->GetTransform().SetParent(holder.Get(), false);
    piece->GetTransform().SetLocalPosition(NextSpot(held));
    piece->GetTransform().SetLocalRotation(engine::Random::RotationUniform());
    return true;
}

bool RubblePile::TryTakeTopPiece(CollectablePiece*& piece) {
    piece = nullptr;
    if (allPieces.empty()) {
        return false;
    }
    piece = allPieces.back().Get();
    allPieces.pop_back();
    if (piece != nullptr) {
        currentValue -= piece->Value;
    }
    actualNumberPiecesHeld -= 1;
    SetCount(currentNumberPieces - 1);
    return piece != nullptr;
}

void RubblePile::TransferToPiles(const std::vector<RubblePile*>& targets) {
    for (RubblePile* target : targets) {
        if (target == nullptr) {
            continue;
        }
        while (!allPieces.empty()) {
            CollectablePiece* top = allPieces.back().Get();
            if (top == nullptr) {
                allPieces.pop_back();
                actualNumberPiecesHeld -= 1;
                SetCount(currentNumberPieces - 1);
                continue;
            }
            if (!target->CollectPiece(top, false, false)) {
                break;
            }
            currentValue -= top->Value;
            allPieces.pop_back();
            actualNumberPiecesHeld -= 1;
            SetCount(currentNumberPieces - 1);
        }
    }
}

float RubblePile::Dump(RubblePile* target, bool instant) {
    // A dump still running finishes first, so no piece of it is left behind.
    while (!dumping.empty()) {
        MoveNextDumped();
    }
    dumpTarget = target;
    dumping = allPieces;
    isDumping = !dumping.empty();
    // The top piece moves inside the call, the rest one a frame.
    MoveNextDumped();
    if (instant) {
        while (!dumping.empty()) {
            MoveNextDumped();
        }
    }
    allPieces.clear();
    SetCount(0);
    actualNumberPiecesHeld = 0;
    const float value = currentValue;
    currentValue = 0.0f;
    return value;
}

void RubblePile::MoveNextDumped() {
    while (!dumping.empty()) {
        CollectablePiece* piece = dumping.back().Get();
        dumping.pop_back();
        if (piece == nullptr) {
            continue;
        }
        if (RubblePile* target = dumpTarget.Get()) {
            target->CollectPiece(piece, true, false);
        } else {
            engine::Log::Error("RubblePile: dump target gone; piece left in place");
        }
        break;
    }
    if (dumping.empty()) {
        isDumping = false;
    }
}

void RubblePile::Update() {
    if (!dumping.empty()) {
        MoveNextDumped();
    }
}

float RubblePile::DestroyPiecesBelowPosition(float yPosition) {
    float value = 0.0f;
    const bool construction = InConstructionZone();
    for (std::size_t i = allPieces.size(); i-- > 0;) {
        CollectablePiece* piece = allPieces[i].Get();
        if (piece == nullptr) {
            allPieces.erase(allPieces.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (piece->GetTransform().Position().y > yPosition) {
            continue;
        }
        allPieces.erase(allPieces.begin() + static_cast<std::ptrdiff_t>(i));
        value += piece->Value;
        if (construction) {
            piece->GetTransform().SetParent(nullptr, true);
            piece->GetGameObject().SetActive(false);
            piece->GetTransform().SetPosition({0.0f, -99.0f, 0.0f});
        } else {
            engine::Object::Destroy(&piece->GetGameObject());
        }
        SetCount(currentNumberPieces - 1);
    }
    return value;
}

} // namespace game
