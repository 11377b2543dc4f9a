/*
 * Drives the real game inside a test. The constructor registers the game's types, puts the fake
 * experiment service in place and only then starts the kit, and teardown stops the kit before the
 * engine. Between the two, a test delivers the remote values, opens the loading scene and steps
 * frames until the world it wants has settled.
 */
#include "tests/game/control/GameFixture.h"

#include "engine/platform/Input.h"
#include "engine/services/AnalyticsService.h"
#include "game/RegisterGameTypes.h"
#include "game/control/SceneLoadManager.h"
#include "kit/quill/TarvikQuill.h"
#include "kit/variantry/VariantryService.h"

namespace game_fixtures {

GameTest::GameTest() : scenes(engine::SceneManager::Current()) {
    game::RegisterGameTypes();
    Tarvik::Sdk::Variantry::VariantryService::SetInstance(variantry);
    TarvikGames::TarvikQuill::Start();
}

void GameTest::TearDown() {
    TarvikGames::TarvikQuill::Shutdown();
    EngineTest::TearDown();
}

void GameTest::ArriveRemoteStore(const std::map<std::string, double>& values) {
    variantry->Arrive(values);
    RunFrames(1);
}

void GameTest::Boot() {
    scenes.LoadScene(game::SceneLoadManager::kLoadingScene);
}

bool GameTest::RunUntilWorld(const std::string& sceneName, int maxFrames) {
    // A reload brings a new game manager; the one of a settled world at hand does not count.
    const engine::Ref<game::GameManager> previous =
        game::SceneLoadManager::HasInstance() ? nullptr : game::GameManager::Instance();
    return RunUntil(
        [&] {
            // During a reload the instance may be null, which also differs from the previous
            // manager, so the last condition rules that out.
            return game::GameManager::Instance() != previous.Get() &&
                   !game::SceneLoadManager::HasInstance() && scenes.GetSceneByName(sceneName) != nullptr &&
                   &scenes.GetActiveScene() == scenes.GetSceneByName(sceneName) &&
                   game::GameManager::Instance() != nullptr;
        },
        maxFrames);
}

void GameTest::Tap(float x, float y) {
    engine::Input::PressTouch(0, x, y);
    RunFrames(1);
    // Press and release fall in separate frames, so a frame runs with the finger down.
    engine::Input::ReleaseTouch(0);
    RunFrames(1);
}

int GameTest::DesignEventCount(const std::string& name) {
    int count = 0;
    for (const engine::DesignEvent& event : engine::AnalyticsService::DesignEvents()) {
        count += event.name == name ? 1 : 0;
    }
    return count;
}

} // namespace game_fixtures
