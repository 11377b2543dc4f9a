#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/control/IGameScreens.h"

namespace game_fixtures {

/// Stands in for the screen registry: does nothing but record the full-cargo banner and the cash bursts
/// the game asks for.
class RecordingGameScreens : public engine::Behaviour, public game::IGameScreens {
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
    void OnWrenchIncrement() override {}
    void SpawnGem(const std::string&) override {}
    void ShowBlueprintUnlock(game::ScriptableBlueprint&) override {}
    void InitializePreGame(std::shared_ptr<const engine::Sprite>,
                           std::shared_ptr<const engine::Sprite>) override {}
    void PlayGoldExplode(bool) override {}
    void TriggerDelayAD() override {}
    void TryActivateSingleStarterPackPopup() override {}
    game::IGarageScreen* GarageScreen() override { return nullptr; }
    void AttachTruck(game::DropoffTruckController&) override {}
    void AttachTrailer(game::WorldFollowTrailerTrigger&) override {}
    bool IsTrailerScreenLocked() override { return false; }
    void SetFullStatus(bool status) override { fullStatus.push_back(status); }
    void BurstCash(float total, engine::Vector2, bool doIncrement, const std::string& source) override {
        bursts.push_back(total);
        burstCredits = burstCredits || doIncrement;
        burstSource = source;
    }
    void SpawnCash(float payout, engine::Vector3, const std::string& source) override {
        payouts.push_back({payout, source});
    }
    void SetBombStatus(bool status) override { bombStatus = status; }

    /// One coin payout: its amount and analytics source.
    struct Payout {
        float amount;
        std::string source;
    };

    /// Every full-cargo status shown, in order.
    std::vector<bool> fullStatus;
    /// Every cash burst's total, in order.
    std::vector<float> bursts;
    /// Whether any burst asked to credit its amount.
    bool burstCredits = false;
    /// The analytics source of the last burst.
    std::string burstSource;
    /// Every coin payout, in order.
    std::vector<Payout> payouts;
    /// The bomb notice's last state.
    bool bombStatus = false;
};

} // namespace game_fixtures
