#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPowerupBase.h"

namespace game {

class ScriptablePowerup;

/// A powerup's button on the panel: a 30 s offer, then the running display (mm:ss left for a timed
/// powerup) until the powerup ends.
class UIPowerupButton : public UIPowerupBase {
public:
    /// Seconds an offer stays.
    static constexpr float kAliveSeconds = 30.0f;

    /// Editor-set: seconds of the timed powerup granted.
    float activationTimer = 300.0f;
    /// Editor-set: the powerup offered.
    engine::Ref<ScriptablePowerup> powerup;
    /// Editor-set: the time left of a running timed powerup.
    engine::Ref<engine::Text> timerText;
    /// Editor-set: the ticket marker of the offer.
    engine::Ref<engine::GameObject> ticketParent;

    float TotalAliveTimer() const override { return kAliveSeconds; }
    void OnAdCompleted() override;

    void Awake() override;
    void Update() override;

    static void Declare(engine::Declaration<UIPowerupButton>& d);

private:
    void ShowRunning();

    int lastMin = -1;
    int lastSec = -1;
};

} // namespace game
