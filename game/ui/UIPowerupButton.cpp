/*
 * Switches a powerup button between its offer and its running display. Awake picks the side by
 * whether the powerup is already active, and a completed video grants the powerup and moves the
 * button over. The inherited active flag tells the two apart: while it is set the base class
 * counts the offer down, and once it is cleared Update follows the powerup's end time instead.
 */
#include "game/ui/UIPowerupButton.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/math/Mathf.h"
#include "game/control/GameManager.h"
#include "game/control/ScriptablePowerup.h"
#include "game/ui/UpgradeRVCanvas.h"

namespace game {

namespace {

constexpr int kClockSecondsPerMinute = 60;

} // namespace

void UIPowerupButton::Declare(engine::Declaration<UIPowerupButton>& d) {
    d.Inherit<UIPowerupBase>();
    d.Field("activationTimer", &UIPowerupButton::activationTimer);
    d.Field("powerup", &UIPowerupButton::powerup);
    d.Field("timerText", &UIPowerupButton::timerText);
    d.Field("ticketParent", &UIPowerupButton::ticketParent);
}

void UIPowerupButton::Awake() {
    UIPowerupBase::Awake();
    if (powerup && powerup->Active) {
        ShowRunning();
    } else {
        // Raised only for a fresh offer, and after the base Awake has subscribed the report.
        AdShown.Invoke();
    }
}

void UIPowerupButton::ShowRunning() {
    SetState(kRunningState);
    if (ticketParent) {
        ticketParent->SetActive(false);
    }
    active = false;
}

void UIPowerupButton::Update() {
    if (active) {
        UIPowerupBase::Update();
        return;
    }
    if (!powerup || powerup->ThisType != ScriptablePowerup::PowerupType::Timer) {
        return;
    }
    // Taken from the powerup's own end time, so a button created midway through shows the time
    // really left.
    const float remaining = powerup->EndTime - GameManager::CurrentPlaytime();
    if (remaining <= 0.0f) {
        Deactivate();
        return;
    }
    const int seconds = static_cast<int>(engine::Mathf::Round(remaining));
    const int minutes = seconds / kClockSecondsPerMinute;
    const int rest = seconds % kClockSecondsPerMinute;
    // The text is rebuilt only when the shown second changes: 89.6 s left rounds to 90 and reads
    // 01:30. The starting values of -1 make the first pass write.
    if (minutes != lastMin || rest != lastSec) {
        lastMin = minutes;
        lastSec = rest;
        if (timerText) {
            timerText->SetText(fmt::format("{:02}:{:02}", std::max(minutes, 0), std::max(rest, 0)));
        }
    }
}

void UIPowerupButton::OnAdCompleted() {
    if (!powerup) {
        return;
    }
    // The grant's own activation report must not spawn a second button for this powerup.
    UpgradeRVCanvas::SetForceNoActivation(true);
    powerup->ActivateThisUpgrade(activationTimer);
    UpgradeRVCanvas::SetForceNoActivation(false);
    ShowRunning();
}

} // namespace game
