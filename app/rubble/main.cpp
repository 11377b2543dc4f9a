// rubble: boots the game and runs it. Headless runs use a fixed step and an in-memory store, so they are
// reproducible; each line says what the game did and in which frame.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/rubble/GameWindow.h"
#include "app/rubble/HeadlessOptions.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformHooks.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"
#include "game/control/GameManager.h"
#include "game/control/SceneLoadManager.h"
#include "kit/ads/appharbr/AppHarbrMonitors.h"
#include "kit/ads/dummy/DummyAdsServiceProvider.h"
#include "kit/ads/max/MaxServiceProvider.h"
#include "kit/ads/max/amazon/AmazonAdMonitor.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/TarvikQuill.h"

namespace {

void Say(const std::string& text) {
    engine::Log::Info("frame " + std::to_string(engine::Time::FrameCount()) + ": " + text);
}

const char* StateName(game::GameManager::GameState state) {
    return state == game::GameManager::GameState::InGame ? "InGame" : "PreGame";
}

} // namespace

int main(int argc, char** argv) {
    const app::HeadlessOptions options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr,
                     "rubble: %s\nusage: rubble --headless [--frames N] [--level N] [--touch-at-frame K] "
                     "[--win-at-frame K]\n       rubble [--size WxH] [--screenshot FILE [--at-frame N]] "
                     "[--level N]\n       rubble --display-check\n",
                     options.error.c_str());
        return 2;
    }
    if (options.displayCheck) {
        return app::GameWindow::DisplayAvailable() ? 0 : 1;
    }

    constexpr float kStep = 1.0f / 60.0f;
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    engine::InstallPlatformHooks(engine);
    engine::PhysicsSettings::Apply();
    std::unique_ptr<app::GameWindow> window;
    if (!options.headless) {
        std::string error;
        window = app::GameWindow::Open(engine, options, error);
        if (!window) {
            std::fprintf(stderr, "rubble: %s\n", error.c_str());
            return 2;
        }
    }
    // A player's progress is kept; headless runs start fresh so they repeat.
    if (window) {
        engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(
            engine::Application::PersistentFolder() / "prefs.sqlite"));
    } else {
        engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    }
    if (options.level >= 0) {
        engine::Prefs::SetInt("LevelOnCurrent", options.level);
    }
    game::RegisterGameTypes();
    // The kit starts before the first scene, as the load hook of a device build starts it, with the
    // mediation back end over the simulated SDKs.
    Tarvik::Sdk::MediationMax::MaxServiceProvider::Register();
    Tarvik::Sdk::MediationMax::Amazon::AmazonAdMonitor::Register();
    Tarvik::Sdk::AppHarbrMax::RegisterAppHarbrMonitors();
    Tarvik::Sdk::Ads::Dummy::DummyAdsServiceProvider::Register(); // serves only when forced
    TarvikGames::TarvikQuill::Start();
    engine::Application::AddQuittingHandler([] { TarvikGames::TarvikQuill::Shutdown(); });
    TarvikGames::AnalyticsEventTracker::EventTracked().Add(
        [](const TarvikGames::AnalyticsEvent& event) { Say("analytics " + event.EventName); });

    engine::SceneManager& scenes = engine.GetService<engine::SceneManager>();
    scenes.SceneLoaded.Add(
        [](engine::Scene& scene, engine::LoadSceneMode) { Say("scene loaded '" + scene.Name() + "'"); });
    scenes.SceneUnloaded.Add([](engine::Scene& scene) { Say("scene unloaded '" + scene.Name() + "'"); });
    Say("booting, level " + std::to_string(game::GameManager::LevelOnCurrent()));
    scenes.LoadScene(game::SceneLoadManager::kLoadingScene);

    engine::Ref<game::GameManager> watched;
    game::GameManager::GameState watchedState = game::GameManager::GameState::PreGame;
    // The window runs in real time until it is closed; headless runs step a fixed time for their frames.
    for (int frame = 1; window || frame <= options.frames; ++frame) {
        float step = kStep;
        if (window && !window->BeginFrame(step)) {
            break;
        }
        if (frame == options.touchAtFrame) {
            engine::Input::PressTouch(0, engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
        } else if (frame == options.touchAtFrame + 1) {
            engine::Input::ReleaseTouch(0);
        }
        if (frame == options.winAtFrame) {
            if (game::GameManager* manager = game::GameManager::Instance()) {
                Say("the day's tasks are done: win and reload");
                manager->WinGame();
                manager->ReloadGame();
            }
        }
        clock.Advance(step);
        engine.Frame(step);
        if (window && !window->EndFrame()) {
            break;
        }

        game::GameManager* manager = game::GameManager::Instance();
        if (manager != nullptr && (manager != watched.Get() || manager->CurrentGameState != watchedState)) {
            if (manager != watched.Get()) {
                Say("game manager of '" + manager->GetGameObject().GetScene()->Name() + "', level " +
                    std::to_string(game::GameManager::LevelOnCurrent()));
            }
            watched = manager;
            watchedState = manager->CurrentGameState;
            Say(std::string("state ") + StateName(watchedState));
        }
    }
    engine.SendApplicationQuit();
    engine::Application::NotifyQuitting();
    window.reset();
    engine::Log::Info("rubble: ran " + std::to_string(engine::Time::FrameCount()) + " frames, " +
                      std::to_string(engine::Time::ScaledTime()) + " s of game time");
    return 0;
}
