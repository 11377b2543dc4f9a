#pragma once

#include "engine/async/Task.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/control/SceneLoadManager.h"

namespace game {

/// The loading screen of the loading scene: a bar that follows the loader's progress, then, for loads
/// with the world map, the map's travel, a fade to black and the activation of the loaded world.
class LoadScreenControl : public engine::Behaviour {
public:
    /// Most bar movement per second.
    static constexpr float kBarSpeed = 2.0f;
    /// Black-cover opacity gained per real second (a fade of half a second).
    static constexpr float kFadeSpeed = 2.0f;

    /// Scene data: the bar, the screen's and the black cover's transparency, the loading scene's camera.
    engine::Ref<engine::Slider> fillBarImage;
    engine::Ref<engine::CanvasGroup> loadingScreenCanvas;
    engine::Ref<engine::CanvasGroup> blackOutCanvas;
    engine::Ref<engine::Camera> cam;

    /// False at process start and whenever a loading screen is created; true once the bar is full or
    /// the loader finished.
    static bool GameLoaded() { return SceneLoadManager::GameLoaded(); }
    static void SetGameLoaded(bool loaded) { SceneLoadManager::SetGameLoaded(loaded); }

    /// The progress shown.
    float CurrentDisplayProgress() const { return currentDisplayProgress; }
    /// Shows a progress on the bar.
    void SetBarPosition(float progress);
    /// The end of loading: the map, the fade to black, then the world's activation.
    engine::Task<> DeactivateCanvas();

    void Awake() override { SetGameLoaded(false); }
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<LoadScreenControl>& d);

private:
    void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha);

    float currentDisplayProgress = 0.0f;
    float targetDisplayProgress = 0.0f;
};

} // namespace game
