#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ScriptableCurrency;

/// The vehicle's floating add-up counter: credits cash at once and, half a second after the last
/// addition, reports the running total as one grinder payout.
class CashAddUp : public engine::Behaviour {
public:
    /// Seconds after the last addition until the total is reported.
    static constexpr float kBurstDelay = 0.5f;

    /// Adds an amount already multiplied by the cash multiplier and credits it unchanged.
    void Increment(float value);
    void Update() override;
    /// The running total not yet reported.
    float CurrentValue() const { return currentValue; }

    static void Declare(engine::Declaration<CashAddUp>&) {}

private:
    float currentValue = 0.0f;
    float currentTimer = 0.0f;
};

/// The cash currency of the currency manager, or null without one.
ScriptableCurrency* CashCurrency();

} // namespace game
