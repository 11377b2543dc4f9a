#include "game/gameplay/CollectableCash.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

void CollectableCash::SetValueAndInitialize(float value, int index, CashPile* pile) {
    attachedPile = pile;
    Value = value;
    moneyIndex = index;
    isCollectable = false;
    isCollected = false;
}

void CollectableCash::ActivateCollection() {
    isCollectable = true;
    attachedPile = nullptr;
}

bool CollectableCash::Collect(CashAddUp* addUp) {
    if (isCollected) {
        return false;
    }
    isCollected = true;
    GetGameObject().SetActive(false);
    ScriptableCurrency* cash = CashCurrency();
    if (addUp != nullptr) {
        addUp->Increment(Value * (cash != nullptr ? cash->GetCurrentMultiplier() : 1.0f));
    }
    return true;
}

} // namespace game
