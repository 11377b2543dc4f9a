#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/IAPUIButton.h"

namespace game {

/// A cash pack: pays the money value of the level ten ahead (times its multiplier) on each grant of
/// its offer, as a coin sequence credited as the coins land.
class CashIAPUIButton : public IAPUIButton {
public:
    /// Levels ahead whose money value the pack pays.
    static constexpr int kLevelsAhead = 10;

    /// Scene data: the amount label, and the texts around the amount.
    engine::Ref<engine::Text> payoutText;
    float levelOnMultiplier = 1.0f;
    std::string postpedCashString;
    std::string prepedCashString;

    /// The cash one grant pays.
    float CurrentPayout() const { return currentPayout; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<CashIAPUIButton>& d);

protected:
    void IAPUnlocked(ScriptableIAP* iap, bool status) override;

private:
    void ComputePayout();

    float currentPayout = 0.0f;
    bool hasInitializedCash = false;
};

} // namespace game
