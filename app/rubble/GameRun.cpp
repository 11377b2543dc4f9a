#include "app/rubble/GameRun.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/rubble/Autoplay.h"
#include "app/rubble/CityAutoplay.h"
#include "app/rubble/GameWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformHooks.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"
#include "game/control/GameManager.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/TaskManager.h"
#include "game/ui/LeaveBehindCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "kit/ads/appharbr/AppHarbrMonitors.h"
#include "kit/ads/dummy/DummyAdsServiceProvider.h"
#include "kit/ads/max/MaxServiceProvider.h"
#include "kit/ads/max/amazon/AmazonAdMonitor.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/Config.h"
#include "kit/quill/TarvikQuill.h"
#include "kit/sim/AdQualitySdk.h"
#include "kit/sim/HeaderBiddingSdk.h"
#include "kit/sim/MediationSdk.h"

namespace app {

namespace {

// Headless frames are all of one length: the device's 60 Hz.
constexpr float kStep = 1.0f / 60.0f;

const char* StateName(game::GameManager::GameState state) {
    return state == game::GameManager::GameState::InGame ? "InGame" : "PreGame";
}

// The world is active once its loading scene is gone and its game manager runs.
bool WorldActive() {
    return !game::SceneLoadManager::HasInstance() && game::SceneLoadManager::IsEnvironmentLoaded() &&
           game::GameManager::Instance() != nullptr;
}

// An action of the command line, due at a frame; it waits until the world is active.
struct ScriptedAction {
    int frame;
    const char* option;
    std::function<void()> run;
    bool said = false;
    bool done = false;
};

// The day's open tasks are done, and the day ends through the day panel's next-day button as a player's
// would; the offer of the chunks left behind is refused (nobody watches a video here).
void WinAndReload() {
    game::GameManager* manager = game::GameManager::Instance();
    engine::Log::Info("the day's tasks are done: win and reload");
    if (game::TaskManager* chain = game::TaskManager::Instance()) {
        for (std::size_t open = chain->RequiredTasks().size(); open > 0; --open) {
            chain->DebugCompletedTask();
        }
    }
    game::UICanvasManager* screens = game::UICanvasManager::Instance();
    game::WorldTaskCanvas* panel =
        screens != nullptr ? screens->GetCanvasOfType<game::WorldTaskCanvas>() : nullptr;
    if (panel == nullptr) {
        manager->WinGame();
        manager->ReloadGame();
        return;
    }
    const int level = game::GameManager::LevelOnCurrent();
    panel->OnNextDayButtonPressed();
    if (game::LeaveBehindCanvas* leaveBehind = screens->GetCanvasOfType<game::LeaveBehindCanvas>();
        leaveBehind != nullptr && leaveBehind->GetGameObject().ActiveSelf()) {
        engine::Log::Info("the chunks left behind are refused");
        // The day completes when the screen has closed; the level's end then reloads.
        leaveBehind->OnLoseItButtonPressed();
        return;
    }
    if (game::GameManager::LevelOnCurrent() == level) {
        manager->WinGame();
    }
    manager->ReloadGame();
}

} // namespace

int GameRun::Run() {
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    engine::InstallPlatformHooks(engine);
    engine::Prefs::InstallAutoSave(engine);
    engine::PhysicsSettings::Apply();
    std::unique_ptr<GameWindow> window;
    if (!options_.headless) {
        std::string error;
        window = GameWindow::Open(engine, options_, error);
        if (!window) {
            engine::Log::Error("rubble: " + error);
            return 2;
        }
    }
    if (options_.level >= 0) {
        engine::Prefs::SetInt("LevelOnCurrent", options_.level);
    }
    game::RegisterGameTypes();
    // The kit starts before the first scene, as the load hook of a device build starts it, with the
    // mediation back end over the simulated SDKs.
    Tarvik::Sdk::MediationMax::MaxServiceProvider::Register();
    Tarvik::Sdk::MediationMax::Amazon::AmazonAdMonitor::Register();
    Tarvik::Sdk::AppHarbrMax::RegisterAppHarbrMonitors();
    Tarvik::Sdk::Ads::Dummy::DummyAdsServiceProvider::Register(); // serves only when forced
    TarvikGames::TarvikQuill::Start();
    // The simulated SDKs answer on threads of their own; they stop with the program, so no late answer
    // is written after the run's log has closed.
    engine::Application::AddQuittingHandler([] {
        TarvikGames::TarvikQuill::Shutdown();
        sim::HeaderBiddingSdk::Instance().Stop();
        sim::MediationSdk::Instance().Stop();
        sim::AdQualitySdk::Instance().Stop();
    });
    TarvikGames::AnalyticsEventTracker::EventTracked().Add(
        [](const TarvikGames::AnalyticsEvent& event) { engine::Log::Info("analytics " + event.EventName); });

    std::string failure;
    bool screenshotTaken = false;
    engine::SceneManager& scenes = engine.GetService<engine::SceneManager>();
    scenes.SceneLoaded.Add([&failure](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Log::Info("scene loaded '" + scene.Name() + "'");
        if (scene.Name() == game::SceneLoadManager::kLoadingScene && !game::SceneLoadManager::HasInstance()) {
            failure = "the loading scene has no SceneLoadManager";
        }
    });
    scenes.SceneUnloaded.Add(
        [](engine::Scene& scene) { engine::Log::Info("scene unloaded '" + scene.Name() + "'"); });
    engine::Log::Info("booting, level " + std::to_string(game::GameManager::LevelOnCurrent()) + ", data in " +
                      engine::Application::PersistentFolder().string());
    if (scenes.LoadScene(game::SceneLoadManager::kLoadingScene) == nullptr) {
        failure = "the loading scene did not load from " + engine::Application::PackagedFolder().string();
    }

    int touchReleaseFrame = -1;
    std::vector<ScriptedAction> actions;
    if (options_.touchAtFrame > 0) {
        actions.push_back({options_.touchAtFrame, "--touch-at-frame", [&] {
                               engine::Input::PressTouch(0, engine::Screen::Width() / 2.0f,
                                                         engine::Screen::Height() / 2.0f);
                               touchReleaseFrame = engine::Time::FrameCount() + 2;
                           }});
    }
    if (options_.winAtFrame > 0) {
        actions.push_back({options_.winAtFrame, "--win-at-frame", WinAndReload});
    }

    std::unique_ptr<Autoplay> autoplay;
    std::unique_ptr<CityAutoplay> city;
    if (options_.autoplay && options_.city) {
        city = std::make_unique<CityAutoplay>();
    } else if (options_.autoplay) {
        autoplay = std::make_unique<Autoplay>(options_.levels);
    }

    const auto started = std::chrono::steady_clock::now();
    engine::Ref<game::GameManager> watched;
    game::GameManager::GameState watchedState = game::GameManager::GameState::PreGame;
    int framesWithoutWorld = 0;
    bool active = false;
    // The window runs in real time until it is closed; headless runs and autoplays step their frames.
    for (int frame = 1; ((window && !autoplay && !city) || frame <= options_.frames) && failure.empty() &&
                        !engine::Application::IsQuitRequested();
         ++frame) {
        log_.SetFrame(frame);
        float step = kStep;
        if (window && !window->BeginFrame(step)) {
            break;
        }
        if (frame == touchReleaseFrame) {
            engine::Input::ReleaseTouch(0);
        }
        for (ScriptedAction& action : actions) {
            if (action.done || frame < action.frame) {
                continue;
            }
            if (active) {
                action.run();
                action.done = true;
            } else if (!action.said) {
                action.said = true;
                engine::Log::Info(std::string(action.option) + " " + std::to_string(action.frame) +
                                  " waits until the world is active");
            }
        }
        if (autoplay) {
            autoplay->BeforeFrame(active);
        }
        if (city) {
            city->BeforeFrame(active);
        }
        if (options_.realtime && !window) {
            std::this_thread::sleep_until(started + std::chrono::duration<double>(frame * kStep));
        } else if ((autoplay || city) && !window && game::SceneLoadManager::HasInstance() &&
                   !TarvikGames::Mirrox::Config::Initialized()) {
            // The loader gives the kit's configuration a while of game time, and the kit gets it ready on
            // threads of its own: until it is, an autoplay's headless frames keep the device's pace, so a
            // busy machine does not pick the level layout before the configuration is read.
            std::this_thread::sleep_for(std::chrono::duration<double>(kStep));
        }
        clock.Advance(step);
        const auto frameStarted = std::chrono::steady_clock::now();
        engine.Frame(step);
        if (window && !window->EndFrame()) {
            screenshotTaken = !options_.screenshot.empty();
            break;
        }
        const std::chrono::duration<double> frameTime = std::chrono::steady_clock::now() - frameStarted;

        active = WorldActive();
        framesWithoutWorld = active ? 0 : framesWithoutWorld + 1;
        if (!game::SceneLoadManager::LoadError().empty()) {
            failure = game::SceneLoadManager::LoadError();
        } else if (framesWithoutWorld > kLoadFrameLimit) {
            failure = "no world became active within " + std::to_string(kLoadFrameLimit) + " frames";
        }
        if (autoplay) {
            autoplay->AfterFrame(frameTime.count());
        }
        if (city) {
            city->AfterFrame();
        }
        game::GameManager* manager = game::GameManager::Instance();
        if (manager != nullptr && (manager != watched.Get() || manager->CurrentGameState != watchedState)) {
            if (manager != watched.Get()) {
                engine::Log::Info("game manager of '" + manager->GetGameObject().GetScene()->Name() +
                                  "', level " + std::to_string(game::GameManager::LevelOnCurrent()));
            }
            watched = manager;
            watchedState = manager->CurrentGameState;
            engine::Log::Info(std::string("state ") + StateName(watchedState));
        }
        if ((autoplay && autoplay->Finished()) || (city && city->Finished())) {
            break;
        }
    }
    engine.SendApplicationQuit();
    engine::Application::NotifyQuitting();
    const bool screenshotFailed = window && window->ScreenshotFailed();
    window.reset();
    engine::Log::Info("rubble: ran " + std::to_string(engine::Time::FrameCount()) + " frames, " +
                      std::to_string(engine::Time::ScaledTime()) + " s of game time");
    if (!failure.empty()) {
        engine::Log::Error("rubble: boot failed: " + failure);
        return 1;
    }
    if (screenshotFailed) {
        return 1;
    }
    if ((autoplay || city) && screenshotTaken) {
        // A picture of the autoplay at a frame of its play: the run ended as asked, before any verdict.
        engine::Log::Info("rubble: autoplay stopped at the screenshot's frame");
        return 0;
    }
    if (city) {
        engine::Log::Info(city->Totals());
        if (!city->Succeeded()) {
            engine::Log::Error(
                "rubble: autoplay of the city gave up or its currencies do not add up within " +
                std::to_string(options_.frames) + " frames");
            return 1;
        }
    }
    if (autoplay) {
        // Each won level printed its own lines; the one given up on prints where it stood.
        if (!autoplay->Finished()) {
            engine::Log::Info(autoplay->FrameTimes());
            engine::Log::Info(autoplay->Totals());
            engine::Log::Error("rubble: autoplay gave up: " + std::to_string(autoplay->LevelsWon()) + " of " +
                               std::to_string(options_.levels) + " levels won within " +
                               std::to_string(options_.frames) + " frames");
            return 1;
        }
        if (!autoplay->CashMatches()) {
            engine::Log::Error("rubble: autoplay: the cash credited is not what the grinder credited");
            return 1;
        }
        if (!autoplay->RewardsCredited()) {
            engine::Log::Error("rubble: autoplay: a rewarded view was paid without its reward in force");
            return 1;
        }
    }
    return 0;
}

} // namespace app
