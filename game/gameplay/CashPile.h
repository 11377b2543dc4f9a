#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CollectableCash.h"

namespace game {

/// Slots that cash notes fly onto; released when the player drives in, paid out at the level's win.
class CashPile : public engine::Behaviour {
public:
    /// Raised when the pile's notes are released.
    engine::Event<> OnCashActivated;
    /// Raised with the number of notes lying on the pile.
    engine::Event<int> OnCashNumberChanged;

    /// Editor-set: the slots; their number is the pile's capacity.
    std::vector<engine::Ref<engine::Transform>> allCashPositions;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Pays num notes of value each at a position: onto free slots, the last note carrying what was
    /// not spawned; a full pile spreads the total over the notes lying there.
    void TrySpawnCash(int num, engine::Vector3 spawnPosition, float value, int index, bool instant);
    /// True when the notes fill the slots.
    bool IsFull() const { return static_cast<int>(allCash.size()) >= maxCash; }
    /// Places notes on the next slots.
    void AddCash(const std::vector<CollectableCash*>& cash);
    /// Releases every note on the pile.
    void ActivateAllCash();
    /// Credits the notes lying on the pile at the win as one sum and switches the pile off.
    void FullCashOut();
    /// Notes lying on the pile, in arrival order.
    const std::vector<engine::Ref<CollectableCash>>& AllCash() const { return allCash; }

    static void Declare(engine::Declaration<CashPile>& d) {
        d.Field("allCashPositions", &CashPile::allCashPositions);
    }

private:
    std::vector<engine::Ref<CollectableCash>> allCash;
    int maxCash = 0;
    engine::EventHandle winHandle{};
    bool followingWin = false;
};

} // namespace game
