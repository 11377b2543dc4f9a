#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"
#include "game/control/IndividualTimer.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/RewardedADButton.h"

namespace game {

/// A shop entry that pays an amount of one currency for a rewarded video, then waits out a 600 s
/// wall-clock cooldown (which survives restarts).
class CurrencyRVButton : public engine::Behaviour {
public:
    enum class CurrencyPayoutType { Value = 0, Percent = 1 };

    /// Wall-clock seconds between two paid videos.
    static constexpr int kCooldownSeconds = 600;
    /// Share of the level's money value a `Percent` entry pays.
    static constexpr float kLevelValueShare = 0.1f;

    /// Scene data: the video button and what the entry pays.
    engine::Ref<RewardedADButton> adButton;
    engine::Ref<ScriptableCurrency> currency;
    /// Scene data: the amount label and the cooldown label.
    engine::Ref<engine::Text> payoutValueText;
    engine::Ref<engine::Text> timerText;
    CurrencyPayoutType payoutType = CurrencyPayoutType::Value;
    /// Scene data: shown while the cooldown runs; the video parts, shown while it does not.
    engine::Ref<engine::GameObject> timerParent;
    std::vector<engine::Ref<engine::GameObject>> rvParents;
    /// Scene data: the tag of the cooldown timer.
    std::string timerID;
    /// Scene data: the amount of a `Value` entry.
    int numberCurrency = 0;
    /// Scene data, read by nothing.
    float percentCurrency = 0.0f;

    /// The press: the video, unless the cooldown runs.
    void OnButtonPressed();
    /// The reward: pays the amount on the currency bar and starts the cooldown.
    void OnRVCompleted();
    /// The amount paid.
    float GetValue() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    static void Declare(engine::Declaration<CurrencyRVButton>& d);

private:
    void ShowCooldown(bool on);
    void Detach();

    std::shared_ptr<IndividualTimer> timer;
    bool isAttached = false;
    engine::EventHandle elapsedHandle = 0;
    std::string lastDisplayString;
};

} // namespace game
