#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/control/IGameScreens.h"

namespace vehicle_fixtures {

/// The scene's screens as the vehicles and explosives reach them: records the cash payouts and the bomb
/// notice, and registers itself when it wakes.
class RecordingScreens : public engine::Behaviour, public game::IGameScreens {
public:
    struct Payout {
        float amount;
        std::string source;
    };
    std::vector<Payout> payouts;
    bool bombStatus = false;
    int bombStatusCalls = 0;

    void Awake() override { SetCurrent(this); }
    void SpawnCash(float payout, engine::Vector3, const std::string& source) override {
        payouts.push_back({payout, source});
    }
    void SetBombStatus(bool status) override {
        bombStatus = status;
        ++bombStatusCalls;
    }
    void ActivateCanvas(game::GameScreen) override {}
    void DeactivateCanvas(game::GameScreen) override {}
    void CheckIdleIncome() override {}
    void SwitchOnGarage() override {}
    void TryThankYou() override {}
    void SpawnMagnetPowerup() override {}
    void HideScreens() override {}
    void AddTask(game::GameplayTask&) override {}
    void OfferBonusTasks(game::ConfigurableTask&, game::ConfigurableTask&) override {}
    void ShowVehicleUnlock(game::ScriptableVehicle&) override {}
    void TriggerDelayAD() override {}
    void TryActivateSingleStarterPackPopup() override {}
};

} // namespace vehicle_fixtures
