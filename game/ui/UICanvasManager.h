#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/IGameScreens.h"
#include "game/ui/ConstantCanvas.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/FullIAPPackPopup.h"
#include "game/ui/SingleStarterPackFullScreenPopupController.h"
#include "game/ui/TutorialCanvas.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The screen registry of a scene: finds, opens and closes screens by their exact type, keeps the stack
/// of open screens and runs the schedule of the pack offers. It is the screens the game core asks for.
class UICanvasManager : public engine::Behaviour, public IGameScreens {
public:
    /// The registered registry if alive; else the first one in the loaded scenes, which is then kept.
    static UICanvasManager* Instance();
    /// Stores the registry (nothing more).
    static void SetInstance(UICanvasManager* manager) { instance = manager; }

    /// The tutorial hand overlay.
    TutorialCanvas* GetTutorialCanvas() const { return tutorialCanvas.Get(); }
    /// The currency bar.
    CurrencyCanvas* GetCurrencyCanvas() const { return currencyCanvas.Get(); }
    /// The settings and break overlay.
    ConstantCanvas* GetConstantCanvas() const { return constantCanvas.Get(); }
    /// Every screen of the scene.
    const std::vector<engine::Ref<UICanvasElement>>& AllCanvases() const { return allCanvases; }
    /// The open screens in the order they were opened.
    const std::vector<engine::Ref<UICanvasElement>>& CurrentCanvasStack() const { return currentCanvasStack; }

    /// The first screen whose type is exactly T (a subclass does not match), or null.
    template <typename T>
    T* GetCanvasOfType() const {
        for (const engine::Ref<UICanvasElement>& canvas : allCanvases) {
            if (engine::IsExactType<T>(canvas.Get())) {
                return static_cast<T*>(canvas.Get());
            }
        }
        return nullptr;
    }
    /// Opens the screen of type T unless it is already open, and returns it (null when there is none).
    template <typename T>
    T* ActivateCanvas() {
        T* canvas = GetCanvasOfType<T>();
        Open(canvas);
        return canvas;
    }
    /// Closes the screen of type T, also when it is not open, and takes it off the open stack.
    template <typename T>
    void DeactivateCanvas() {
        Close(GetCanvasOfType<T>());
    }

    /// Closes every open screen but `exclude` and leaves the open stack as it is.
    void HideAllCanvas(UICanvasElement* exclude);
    /// Opens every screen on the open stack again, in stack order.
    void RevertCanvasHide();
    /// Runs the pack offer schedule of the current level.
    void CheckPackPopup();
    /// Shows the next pack offer in turn, at most once per level.
    void TryActivateNextPackPopup();
    /// Forwards to the starter pack offer.
    void TryActivateSingleStarterPackPopup() override;
    /// Plays the payout on the currency bar from the world position's point on the main camera's screen.
    void SpawnCash(float payout, engine::Vector3 worldPosition, const std::string& source) override;
    /// Shows or hides the bomb notice of the large banners.
    void SetBombStatus(bool status) override;

    void ActivateCanvas(GameScreen screen) override;
    void DeactivateCanvas(GameScreen screen) override;
    void CheckIdleIncome() override;
    void SwitchOnGarage() override;
    void TryThankYou() override;
    void SpawnMagnetPowerup() override;
    void HideScreens() override;
    void AddTask(GameplayTask& task) override;
    void OfferBonusTasks(ConfigurableTask& freeTask, ConfigurableTask& premiumTask) override;
    void ShowVehicleUnlock(ScriptableVehicle& vehicle) override;
    void OnWrenchIncrement() override;
    void SpawnGem(const std::string& currencyString) override;
    void ShowBlueprintUnlock(ScriptableBlueprint& blueprint) override;
    void InitializePreGame(std::shared_ptr<const engine::Sprite> dayOnSprite,
                           std::shared_ptr<const engine::Sprite> dayNextSprite) override;
    void PlayGoldExplode(bool withParticles) override;
    void TriggerDelayAD() override;
    void SetFullStatus(bool status) override;
    void BurstCash(float totalPayout, engine::Vector2 position, bool doIncrement,
                   const std::string& currencyString) override;
    IGarageScreen* GarageScreen() override;
    void AttachTruck(DropoffTruckController& truck) override;
    void AttachTrailer(WorldFollowTrailerTrigger& trailer) override;
    bool IsTrailerScreenLocked() override;

    void Awake() override;

    static void Declare(engine::Declaration<UICanvasManager>& d);

    engine::Ref<TutorialCanvas> tutorialCanvas;
    engine::Ref<CurrencyCanvas> currencyCanvas;
    engine::Ref<ConstantCanvas> constantCanvas;
    std::vector<engine::Ref<FullIAPPackPopup>> allPackPopups;
    engine::Ref<FullIAPPackPopup> forcedPackPopup;
    engine::Ref<SingleStarterPackFullScreenPopupController> singleStarterPackFullScreenPopupController;
    std::vector<engine::Ref<UICanvasElement>> allCanvases;
    std::vector<engine::Ref<UICanvasElement>> currentCanvasStack;

private:
    /// The screen of a kind the game core names.
    UICanvasElement* CanvasOf(GameScreen screen) const;
    void Open(UICanvasElement* canvas);
    void Close(UICanvasElement* canvas);
    bool IsOnStack(const UICanvasElement* canvas) const;
    bool ShowPackPopupFrom(int start, const FullIAPPackPopup* only);

    static inline engine::Ref<UICanvasManager> instance;
};

} // namespace game
