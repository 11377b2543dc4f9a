#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "engine/tween/Ease.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

/// The one container of carried pieces: counts them, sums their value, enforces a capacity that
/// follows the cargo upgrade, places each new piece on a heap, shell or circle, and hands pieces on.
class RubblePile : public engine::Behaviour {
public:
    /// Raised with the piece count after each change.
    engine::Event<int> OnValueChanged;
    /// Raised with the capacity after each change.
    engine::Event<int> OnMaxValueChanged;

    /// Editor-set: base under which the holder of the pieces is made.
    engine::Ref<engine::Transform> collectionBaseTransform;
    /// Editor-set: radius of the shell, circle or the heap's widest ring.
    float maxRadius = 1.0f;
    /// Editor-set: heap radius added per held piece.
    float radiusIncrement = 0.0f;
    /// Editor-set: rise of the heap per unit of radius overflow.
    float heightToRadiusMultiplier = 0.0f;
    /// Editor-set: the pile never refuses.
    bool hasUnlimitedCapactiy = false;
    /// Editor-set: pieces lie on the sphere of maxRadius.
    bool stickToRadiusShell = false;
    /// Editor-set: pieces lie on the horizontal circle of maxRadius.
    bool isCircle = false;
    /// Editor-set: capacity step per upgrade level beyond the table.
    int postDictionaryValuePerLevel = 5;
    /// Editor-set: extra scale given to chunks taken in.
    float itemScaleMultiplier = 1.0f;
    /// Editor-set: give every piece a fixed world facing.
    bool doOverrideRotation = false;
    /// Editor-set: that facing, as a look direction.
    engine::Vector3 overrideRotation{0.0f, 0.0f, 1.0f};
    /// Editor-set: the upgrade whose level sets the capacity.
    engine::Ref<ScriptableUpgrade> capacityUpgrade;
    /// Editor-set: replaces the built-in capacity table when not empty.
    std::vector<int> overrideCapacity;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Takes a piece in unless full (or forced) and sends it to its spot; false when refused.
    bool CollectPiece(CollectablePiece* piece, bool forceCollect, bool collectNeatly, bool isInstant = false,
                      engine::Ease ease = engine::Ease::Unset, float timer = 0.5f);
    /// Removes and answers the top piece; false on an empty pile.
    bool TryTakeTopPiece(CollectablePiece*& piece);
    /// Moves this pile's pieces into the targets, top first, each target until it refuses.
    void TransferToPiles(const std::vector<RubblePile*>& targets);
    /// Empties the pile at once and moves its pieces to target, top first, one a frame (all at once
    /// when instant); each is force-collected so none is stranded. Answers the value dumped.
    float Dump(RubblePile* target, bool instant);
    /// Grinds away the pieces at or below a world height; answers their value.
    float DestroyPiecesBelowPosition(float yPosition);
    /// Recomputes the capacity for an upgrade level (the pile's own upgrade gives the star value).
    void SetCapacityUpgrade(int level);
    /// Sets the powerup multiplier of the capacity; ignored on an unlimited pile.
    void SetCapacityMultiplier(float multiplier);
    /// Makes the pile unlimited and stops following the upgrade.
    void SetToUnlimited();

    /// The pieces held, bottom first.
    const std::vector<engine::Ref<CollectablePiece>>& AllPieces() const { return allPieces; }
    /// Sum of the value of the pieces held.
    float CurrentValue() const { return currentValue; }
    /// The counted pieces.
    int CurrentNumberPieces() const { return currentNumberPieces; }
    /// The capacity.
    int TotalNumberCanHold() const { return totalNumberCanHold; }
    /// True while the pile is being dumped.
    bool IsDumping() const { return isDumping; }
    /// True while the pile has room.
    bool HasRoom() const { return currentNumberPieces < totalNumberCanHold; }
    /// The capacity multiplier now in force.
    float CurrentMultiplier() const { return currentMultiplier; }

    static void Declare(engine::Declaration<RubblePile>& d) {
        d.Field("collectionBaseTransform", &RubblePile::collectionBaseTransform);
        d.Field("maxRadius", &RubblePile::maxRadius);
        d.Field("radiusIncrement", &RubblePile::radiusIncrement);
        d.Field("heightToRadiusMultiplier", &RubblePile::heightToRadiusMultiplier);
        d.Field("hasUnlimitedCapactiy", &RubblePile::hasUnlimitedCapactiy);
        d.Field("stickToRadiusShell", &RubblePile::stickToRadiusShell);
        d.Field("isCircle", &RubblePile::isCircle);
        d.Field("postDictionaryValuePerLevel", &RubblePile::postDictionaryValuePerLevel);
        d.Field("itemScaleMultiplier", &RubblePile::itemScaleMultiplier);
        d.Field("doOverrideRotation", &RubblePile::doOverrideRotation);
        d.Field("overrideRotation", &RubblePile::overrideRotation);
        d.Field("capacityUpgrade", &RubblePile::capacityUpgrade);
        d.Field("overrideCapacity", &RubblePile::overrideCapacity);
    }

private:
    void SetTotal(int total);
    void MoveNextDumped();
    void SetCount(int count);
    void FollowUpgrade(bool follow);
    engine::Vector3 NextSpot(int held) const;
    float NeatHeight(const CollectablePiece* piece) const;

    std::map<int, int> levelCapacityDictionary{{0, 80}, {1, 90}, {2, 100}, {3, 110}, {4, 120}, {5, 125}};
    std::vector<engine::Ref<CollectablePiece>> allPieces;
    float currentValue = 0.0f;
    bool isDumping = false;
    int currentNumberPieces = 0;
    int totalNumberCanHold = 0;
    int actualNumberPiecesHeld = 0;
    engine::Ref<engine::Transform> holder;
    float currentMultiplier = 1.0f;
    std::vector<engine::Ref<CollectablePiece>> dumping;
    engine::Ref<RubblePile> dumpTarget;
    bool dumpInstant = false;
    engine::EventHandle upgradeHandle{};
    bool followingUpgrade = false;
};

} // namespace game
