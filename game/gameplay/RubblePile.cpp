/*
 * Keeps a stack of carried pieces whose back is the top, together with their count, value and
 * capacity. Pieces enter through CollectPiece, which books them first and then sends them to a
 * spot below a shared holder. They leave singly, by transfer to other piles, by a dump, or by
 * being ground away at a height. A dump empties the books at once but keeps its own list, which
 * Update works off one piece a frame. The capacity is recomputed from a level table whenever the
 * followed upgrade or the multiplier changes.
 */
#include "game/gameplay/RubblePile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/GameManager.h"
#include "game/gameplay/FallingBuildingPiece.h"

namespace game {

namespace {

/// Capacity of an unlimited pile.
constexpr int kUnlimited = std::numeric_limits<int>::max();
/// Star value from which a pile holds only a share of its capacity.
constexpr int kStarCut = 2;
/// That share.
constexpr float kStarShare = 0.6f;
/// Seconds of a piece's move into a pile.
constexpr float kMoveTime = 0.5f;
/// Speed at which a chunk takes on the pile's extra scale.
constexpr float kScaleSpeed = 2.5f;
/// Where ground chunks are parked, out of sight, for reuse.
constexpr float kParkedHeight = -99.0f;
/// Largest turn, in degrees either way, of a neatly stacked piece.
constexpr float kNeatTurn = 15.0f;
/// Below this length a random direction is treated as none.
constexpr float kTinyLength = 1e-5f;

bool InConstructionZone() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->IsConstructionZone;
}

// Extents are half sizes, hence the doubling. The bounds are in world axes, so a tilted piece
// measures differently from an upright one. A piece without a renderer counts as flat.
float BoundsHeight(const CollectablePiece& piece) {
    const auto* renderer = piece.GetComponentInChildren<engine::MeshRenderer>(true);
    return renderer != nullptr ? renderer->WorldBounds().extents.y * 2.0f : 0.0f;
}

// Guards the division: a vector with almost no length comes back as zero instead of blowing up.
engine::Vector3 UnitOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length <= kTinyLength ? engine::Vector3{} : v / length;
}

} // namespace

// Settles the table before the capacity is read from it. The position in overrideCapacity is the
// level, so {10, 20} means 10 at level 0 and 20 at level 1. An unlimited pile ignores the upgrade,
// and a pile without an upgrade uses the lowest level's entry.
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

// Runs after Awake, so the construction zone overrides whatever capacity was set there.
void RubblePile::Start() {
    if (InConstructionZone()) {
        SetToUnlimited();
    }
}

void RubblePile::OnDisable() {
    // Switched off, the pile no longer moves a piece a frame: the rest of a dump goes at once, so the
    // receiver gets the whole load and whoever waits for the dump's end is not held for ever.
    while (!dumping.empty()) {
        MoveNextDumped();
    }
}

void RubblePile::OnDestroy() {
    FollowUpgrade(false);
}

// The followingUpgrade flag makes repeated calls harmless: the handler is never added twice, nor
// removed when it was not added.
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

// Raises the event even when the number is the same, so one capacity recomputation can notify
// listeners several times, with the final value last.
void RubblePile::SetTotal(int total) {
    totalNumberCanHold = total;
    OnMaxValueChanged.Invoke(total);
}

void RubblePile::SetCount(int count) {
    currentNumberPieces = count;
    OnValueChanged.Invoke(count);
}

// Builds the capacity in order: table value, star share, multiplier, rounding up after each
// factor. Level 5 of the built-in table gives 125; from star value 2 on that becomes 75, and a
// multiplier of 1.5 makes it 112.5, so 113.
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
    ScriptableUpgrade* upgrade = capacityUpgrade.Get();
    if (upgrade != nullptr && upgrade->GetStarValueOn() >= kStarCut) {
        SetTotal(static_cast<int>(std::ceil(static_cast<float>(totalNumberCanHold) * kStarShare)));
    }
    SetTotal(static_cast<int>(std::ceil(currentMultiplier * static_cast<float>(totalNumberCanHold))));
}

// The whole capacity is computed again from the table, so a new multiplier replaces the former one
// instead of stacking on it. Passing 1 restores the plain capacity.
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
    // Set before anything else, because SetCapacityUpgrade and SetCapacityMultiplier return early
    // on this flag and so cannot bring a limit back.
    hasUnlimitedCapactiy = true;
    SetTotal(kUnlimited);
    FollowUpgrade(false);
}

// Answers the height of the new piece's centre: half its own height on top of all the others. A
// piece 0.2 high on two of 0.4 goes to 0.1 + 0.8 = 0.9. CollectPiece has already added the piece
// to the list, so it must be skipped here.
float RubblePile::NeatHeight(const CollectablePiece* piece) const {
    float height = BoundsHeight(*piece) * 0.5f;
    for (const engine::Ref<CollectablePiece>& below : allPieces) {
        if (below.Get() != nullptr && below.Get() != piece) {
            height += BoundsHeight(*below);
        }
    }
    return height;
}

engine::Vector3 RubblePile::NextSpot(int held) const {
    if (isCircle) {
        engine::Vector3 direction = engine::Random::OnUnitSphere();
        direction.y = 0.0f;
        // Flattening shortens the direction, so it is brought back to unit length to land on the
        // circle. A direction pointing straight up or down ends at the centre.
        return UnitOrZero(direction) * maxRadius;
    }
    if (stickToRadiusShell) {
        return engine::Random::OnUnitSphere() * maxRadius;
    }
    // The heap widens with each piece until maxRadius, then the excess turns into height. With an
    // increment of 0.01, a maxRadius of 1 and a height multiplier of 0.5, the piece after 150
    // others has reach 1.5, radius 1 and a lift of 0.25.
    const float reach = static_cast<float>(held) * radiusIncrement;
    const float r = std::clamp(reach, 0.0f, maxRadius);
    const engine::Vector3 u = UnitOrZero(engine::Random::InsideUnitSphere());
    // The absolute value folds the lower half of the sphere upwards, so no piece sinks below the
    // base.
    return engine::Vector3{u.x, std::fabs(u.y), u.z} * r +
           engine::Vector3{0.0f, heightToRadiusMultiplier * (reach - r), 0.0f};
}

bool RubblePile::CollectPiece(CollectablePiece* piece, bool forceCollect, bool collectNeatly, bool isInstant,
                              engine::Ease ease, float timer) {
    // Forcing skips the capacity check alone, so the count can rise above the capacity; HasRoom
    // then stays false until enough pieces have left.
    if (piece == nullptr || (!forceCollect && !HasRoom())) {
        return false;
    }
    // The holder is made with the first piece and reused afterwards. All spots and rotations below
    // are relative to it.
    if (holder.Get() == nullptr) {
        engine::Transform* base = collectionBaseTransform.Get();
        engine::GameObject* made = engine::GameObject::Create("Holder");
        made->GetTransform().SetParent(base != nullptr ? base : &GetTransform(), false);
        holder = &made->GetTransform();
    }
    // Taken before the increment, so the first piece of a heap has reach 0 and lies at the centre.
    const int held = actualNumberPiecesHeld;
    allPieces.emplace_back(piece);
    actualNumberPiecesHeld += 1;
    currentValue += piece->Value();
    SetCount(currentNumberPieces + 1);
    engine::Vector3 spot;
    engine::Quaternion rotation;
    if (collectNeatly) {
        spot = {0.0f, NeatHeight(piece), 0.0f};
        rotation = engine::Quaternion::Euler(0.0f, engine::Random::Range(-kNeatTurn, kNeatTurn), 0.0f);
    } else {
        spot = NextSpot(held);
        rotation = engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, 360.0f),
                                                 engine::Random::InsideUnitSphere());
    }
    if (doOverrideRotation) {
        // The facing is given in world space but the target rotation is relative to the holder, so
        // the holder's own rotation is cancelled out.
        rotation = engine::Quaternion::Inverse(holder->Rotation()) *
                   engine::Quaternion::LookRotation(overrideRotation, engine::Vector3::Up());
    }
    piece->SetCollectionTarget(holder.Get(), spot, rotation, isInstant, ease, timer);
    // Compares the exact type, so a class derived from FallingBuildingPiece keeps its scale.
    if (itemScaleMultiplier != 1.0f && typeid(*piece) == typeid(FallingBuildingPiece)) {
        static_cast<FallingBuildingPiece*>(piece)->SetScale(itemScaleMultiplier, kScaleSpeed);
    }
    return true;
}

// A top entry whose piece no longer exists is removed and uncounted too, but answers false. False
// therefore does not prove that the pile is empty.
bool RubblePile::TryTakeTopPiece(CollectablePiece*& piece) {
    piece = nullptr;
    if (allPieces.empty()) {
        return false;
    }
    piece = allPieces.back().Get();
    allPieces.pop_back();
    if (piece != nullptr) {
        currentValue -= piece->Value();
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
            // The target takes the piece before this pile lets go of it, so a refused piece simply
            // stays here and is offered to the next target.
            if (!target->CollectPiece(top, false, false, false, engine::Ease::Unset, kMoveTime)) {
                break;
            }
            currentValue -= top->Value();
            allPieces.pop_back();
            actualNumberPiecesHeld -= 1;
            SetCount(currentNumberPieces - 1);
        }
    }
}

// The books are cleared and the full value is answered at once, while the pieces may still be on
// their way. A dump of five pieces moves one in this call and the other four in the next four
// updates.
float RubblePile::Dump(RubblePile* target, bool instant) {
    // A dump still running finishes first, so no piece of it is left behind.
    while (!dumping.empty()) {
        MoveNextDumped();
    }
    dumpTarget = target;
    dumpInstant = instant;
    // A copy, because allPieces is cleared below and can take in new pieces while the old load is
    // still moving out.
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

// Moves one living piece. Entries whose piece is gone are skipped in the same call, so they cost
// no frame.
void RubblePile::MoveNextDumped() {
    while (!dumping.empty()) {
        CollectablePiece* piece = dumping.back().Get();
        dumping.pop_back();
        if (piece == nullptr) {
            continue;
        }
        if (RubblePile* target = dumpTarget.Get()) {
            // Forced, because this pile has already given up the piece and could not take it back
            // from a full target.
            target->CollectPiece(piece, true, false, dumpInstant, engine::Ease::Unset, kMoveTime);
            if (auto* chunk = dynamic_cast<FallingBuildingPiece*>(piece)) {
                chunk->UndoScale();
            }
        } else {
            engine::Log::Error("RubblePile: dump target gone; piece left in place");
        }
        break;
    }
    // Checked after the move, so isDumping turns false in the same call that sends off the last
    // piece.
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
    // Goes from top to bottom, so erasing an entry does not shift those still to be visited.
    for (std::size_t i = allPieces.size(); i-- > 0;) {
        CollectablePiece* piece = allPieces[i].Get();
        if (piece == nullptr) {
            allPieces.erase(allPieces.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A piece still jumping is left alone even below the height; a later call can take it once
        // it has landed.
        if (piece->IsJumping() || piece->GetTransform().Position().y > yPosition) {
            continue;
        }
        allPieces.erase(allPieces.begin() + static_cast<std::ptrdiff_t>(i));
        value += piece->Value();
        if (construction || dynamic_cast<FallingBuildingPiece*>(piece) != nullptr) {
            // Detached first, so the parked piece no longer moves with the holder. In a
            // construction zone every kind of piece is parked; elsewhere this is for chunks, and
            // other pieces are destroyed.
            piece->GetTransform().SetParent(nullptr, true);
            piece->GetGameObject().SetActive(false);
            piece->GetTransform().SetPosition({0.0f, kParkedHeight, 0.0f});
        } else {
            engine::Object::Destroy(&piece->GetGameObject());
        }
        SetCount(currentNumberPieces - 1);
    }
    return value;
}

} // namespace game
