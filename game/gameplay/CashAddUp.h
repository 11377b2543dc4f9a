#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"

namespace game {

class ScriptableCurrency;

/// The vehicle's floating add-up counter: credits cash at once, shows the running total, and half a
/// second after the last addition bursts it on the currency bar and reports it as one grinder payout.
class CashAddUp : public engine::Behaviour {
public:
    /// Seconds after the last addition until the total is reported.
    static constexpr float kBurstDelay = 0.5f;

    /// Editor-set: the label showing the running total.
    engine::Ref<engine::Text> totalCashValue;
    /// Editor-set: trigger "Add", bool "Active".
    engine::Ref<engine::Animator> anim;

    /// Adds an amount already multiplied by the cash multiplier and credits it unchanged.
    void Increment(float value);
    void Update() override;
    /// The running total not yet reported.
    float CurrentValue() const { return currentValue; }

    static void Declare(engine::Declaration<CashAddUp>& d) {
        d.Field("totalCashValue", &CashAddUp::totalCashValue);
        d.Field("anim", &CashAddUp::anim);
    }

private:
    engine::Vector2 LabelScreenPosition() const;

    float currentValue = 0.0f;
    float currentTimer = 0.0f;
};

/// The cash currency of the currency manager, or null without one.
ScriptableCurrency* CashCurrency();

} // namespace game
