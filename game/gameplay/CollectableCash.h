#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

class CashAddUp;
class CashPile;

/// A cash note: lies on a cash pile until released, then pays its value once when collected.
class CollectableCash : public engine::Behaviour {
public:
    /// Cash value of the note.
    float Value = 1.0f;

    /// Sets the value and look and attaches the note to a pile, not yet collectable.
    void SetValueAndInitialize(float value, int moneyIndex, CashPile* pile);
    /// Releases the note from its pile so it may be collected.
    void ActivateCollection();
    /// Pays Value times the cash multiplier into the counter, once; false when already collected.
    bool Collect(CashAddUp* addUp);
    /// True once released.
    bool IsCollectable() const { return isCollectable; }
    /// True once collected.
    bool IsCollected() const { return isCollected; }
    /// The look index given at initialisation.
    int MoneyIndex() const { return moneyIndex; }

    static void Declare(engine::Declaration<CollectableCash>& d) {
        d.Field("Value", &CollectableCash::Value);
    }

private:
    /// The pile the note lies on (a CashPile).
    engine::Ref<engine::Behaviour> attachedPile;
    int moneyIndex = 0;
    bool isCollectable = false;
    bool isCollected = false;
};

} // namespace game
