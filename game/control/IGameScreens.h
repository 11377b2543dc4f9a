#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/control/IGarageScreen.h"

namespace engine {
struct Sprite;
}

namespace game {

class ConfigurableTask;
class DropoffTruckController;
struct GameplayTask;
class ScriptableBlueprint;
class ScriptableVehicle;
class WorldFollowTrailerTrigger;

/// The screens the game core opens and closes by kind; the screen registry knows their types.
enum class GameScreen {
    PreGame,
    WorldTask,
    UnlockBuilding,
    UpgradeRV,
    UpgradeVehicle,
    BuyDropoff,
    BuyTrailer,
    BuyWreckingBall
};

/// What the game core asks of the scene's screens. The screen registry implements it and registers
/// itself, so the core reaches the screens without depending on them.
class IGameScreens {
public:
    virtual ~IGameScreens() = default;

    /// The registered screens while the component implementing them lives, else null (a scene without
    /// screens).
    static IGameScreens* Current() { return current.Get(); }
    /// Registers the screens of a scene (an engine object that implements this interface).
    static void SetCurrent(IGameScreens* screens) { current = screens; }

    /// Opens the screen unless it is open already.
    virtual void ActivateCanvas(GameScreen screen) = 0;
    /// Closes the screen, also when it is not open.
    virtual void DeactivateCanvas(GameScreen screen) = 0;
    /// Shows the idle income waiting, once per process.
    virtual void CheckIdleIncome() = 0;
    /// Switches the garage screen's object on.
    virtual void SwitchOnGarage() = 0;
    /// Shows the thank-you screen when it is due.
    virtual void TryThankYou() = 0;
    /// Offers the magnet powerup unless its button is still shown.
    virtual void SpawnMagnetPowerup() = 0;
    /// Switches every screen off at once (the world is ending).
    virtual void HideScreens() = 0;
    /// Shows a task of the day on the day-task panel (done when it is completed).
    virtual void AddTask(GameplayTask& task) = 0;
    /// Opens the bonus-task choice between the two tasks.
    virtual void OfferBonusTasks(ConfigurableTask& freeTask, ConfigurableTask& premiumTask) = 0;
    /// Sets the pre-game screen up with the pictures of the current and the next world.
    virtual void InitializePreGame(std::shared_ptr<const engine::Sprite> dayOnSprite,
                                   std::shared_ptr<const engine::Sprite> dayNextSprite) = 0;
    /// Opens the vehicle-part screen with the vehicle's progress.
    virtual void ShowVehicleUnlock(ScriptableVehicle& vehicle) = 0;
    /// Plays the wrench counter's increment on the currency bar.
    virtual void OnWrenchIncrement() = 0;
    /// Credits one gem from the screen centre of the currency bar, reported with the source.
    virtual void SpawnGem(const std::string& currencyString) = 0;
    /// Opens the blueprint unlock screen with the blueprint.
    virtual void ShowBlueprintUnlock(ScriptableBlueprint& blueprint) = 0;
    /// Plays the day-task panel's item-found effect, with or without particles.
    virtual void PlayGoldExplode(bool withParticles) = 0;
    /// Shows the break notice before an interstitial.
    virtual void TriggerDelayAD() = 0;
    /// Offers the one-time starter pack.
    virtual void TryActivateSingleStarterPackPopup() = 0;
    /// Opens the large banners and shows or hides the full-cargo banner.
    virtual void SetFullStatus(bool status) = 0;
    /// Bursts coins of a cash amount from a screen point on the currency bar, crediting it when asked.
    virtual void BurstCash(float totalPayout, engine::Vector2 position, bool doIncrement,
                           const std::string& currencyString) = 0;
    /// Plays a cash payout from the screen point of a world position, credited as the coins land.
    virtual void SpawnCash(float payout, engine::Vector3 worldPosition, const std::string& source) = 0;
    /// Shows or hides the large notice that the bomber's dynamite has run out.
    virtual void SetBombStatus(bool status) = 0;
    /// The garage screen, or null when the scene has none.
    virtual IGarageScreen* GarageScreen() = 0;
    /// Tells the drop-off truck's buy screen which truck it sells.
    virtual void AttachTruck(DropoffTruckController& truck) = 0;
    /// Tells the trailer buy screen which pad it sells for.
    virtual void AttachTrailer(WorldFollowTrailerTrigger& trailer) = 0;
    /// True while the trailer buy screen may not be dismissed (the first, free purchase).
    virtual bool IsTrailerScreenLocked() = 0;

private:
    static inline engine::Ref<IGameScreens> current;
};

} // namespace game
