#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/control/IGameScreens.h"

namespace game_fixtures {

/// Stands in for a scene's screen registry: every request is accepted and does nothing. Tests derive from
/// it to record the requests they look at.
class StubScreens : public engine::Behaviour, public game::IGameScreens {
public:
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
    void SpawnCash(float, engine::Vector3, const std::string&) override {}
    void SetBombStatus(bool) override {}
};

} // namespace game_fixtures
