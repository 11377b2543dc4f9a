/*
 * Shows the loading progress and hands over to the loaded world. Update moves the bar toward the
 * loader's progress until it is full, while Start hooks DeactivateCanvas to the loader's finish
 * for loads that use the map sequence. That coroutine hides the loading screen, waits for the map,
 * fades to black and has the loader activate the scene. The loaded flag is static state in
 * SceneLoadManager, so it outlives this object and is cleared in Awake.
 */
#include "game/ui/LoadScreenControl.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/async/Delay.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/control/MapController.h"

namespace game {

void LoadScreenControl::Declare(engine::Declaration<LoadScreenControl>& d) {
    d.Field("fillBarImage", &LoadScreenControl::fillBarImage);
    d.Field("loadingScreenCanvas", &LoadScreenControl::loadingScreenCanvas);
    d.Field("blackOutCanvas", &LoadScreenControl::blackOutCanvas);
    d.Field("cam", &LoadScreenControl::cam);
}

void LoadScreenControl::Start() {
    currentDisplayProgress = 0.0f;
    targetDisplayProgress = 0.0f;
    SetBarPosition(0.0f);
    // Sound stays paused during the load; DeactivateCanvas lifts the pause.
    engine::AudioListener::SetPause(true);
    SceneLoadManager* loader = SceneLoadManager::Instance();
    // The construction scene and a second day are activated by the loader without this sequence.
    if (loader == nullptr || SceneLoadManager::TransitionToBuildingZone() ||
        SceneLoadManager::IsDoingDay2()) {
        return;
    }
    loader->OnFinishedLoading.Add(this, [this] { DeactivateCanvas(); });
}

void LoadScreenControl::Update() {
    if (GameLoaded()) {
        return;
    }
    if (SceneLoadManager* loader = SceneLoadManager::Instance()) {
        targetDisplayProgress = loader->CurrentTotalLoadProgress;
    }
    if (currentDisplayProgress != targetDisplayProgress) {
        // Limits the step: at 60 frames per second the bar moves at most 2 / 60, about 0.033, so a
        // jump from 0 to 1 takes half a second. MoveTowards stops exactly on the target, which
        // lets the inequality test above end the movement.
        currentDisplayProgress = engine::Mathf::MoveTowards(currentDisplayProgress, targetDisplayProgress,
                                                            kBarSpeed * engine::Time::DeltaTime());
        SetBarPosition(currentDisplayProgress);
    }
    // Tests the progress shown, not the target, so the bar is seen to fill before the flag is set.
    if (currentDisplayProgress >= 1.0f) {
        SetGameLoaded(true);
    }
}

void LoadScreenControl::SetBarPosition(float progress) {
    if (fillBarImage) {
        fillBarImage->SetValue(progress);
    }
}

void LoadScreenControl::SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* live = group.Get()) {
        live->SetAlpha(alpha);
    }
}

engine::Task<> LoadScreenControl::DeactivateCanvas() {
    // This object may be destroyed during the waits below. The Ref then turns null, which ends the
    // fade loop before any member is touched.
    engine::Ref<LoadScreenControl> self(this);
    SetAlpha(blackOutCanvas, 0.0f);
    SetAlpha(loadingScreenCanvas, 0.0f);
    engine::AudioListener::SetPause(false);
    if (cam) {
        cam->SetEnabled(true);
    }
    // Whatever the map does, the world is activated after it.
    if (MapController* map = MapController::Instance()) {
        try {
            co_await map->DoMapTask();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("The world map failed: ") + error.what());
        }
    }
    // Real time: a time scale left at 0 must not hold the load.
    float blackOut = 0.0f;
    // With frames of 0.1 s each pass adds 0.2, so black is full after five. The pass that reaches
    // 1 skips the wait and goes straight on to the activation.
    while (self && blackOut < 1.0f) {
        blackOut = std::min(1.0f, blackOut + kFadeSpeed * engine::Time::UnscaledDeltaTime());
        SetAlpha(self->blackOutCanvas, blackOut);
        if (blackOut < 1.0f) {
            co_await engine::NextFrame();
        }
    }
    // Uses no member, so the world is activated even if the screen vanished during the fade.
    if (SceneLoadManager* loader = SceneLoadManager::Instance()) {
        loader->ActivateScene();
    }
}

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
const bool loadScreenControlRegistered = engine::ProcessStateRegistry::Register(
    "LoadScreenControl", [] { LoadScreenControl::SetGameLoaded(false); });
} // namespace

} // namespace game
