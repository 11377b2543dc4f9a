#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/control/GameManager.h"
#include "tests/game/control/FakeVariantryService.h"
#include "tests/support/EngineTest.h"

namespace game_fixtures {

/// A fresh engine with the game's types, no asset cached and a process that has not booted the game.
/// The kit is started as at process start, against an experiment service whose first fetch waits for
/// ArriveRemoteStore.
class GameTest : public testing_support::EngineTest {
protected:
    GameTest();
    void TearDown() override;

    /// The remote values arrive (keys with their "I_"/"F_" prefix): the kit's store initialises.
    void ArriveRemoteStore(const std::map<std::string, double>& values = {});

    /// Opens the loading scene as the program does at start.
    void Boot();
    /// Runs frames until a new game manager's world of that name is active and the loading scene is gone;
    /// false when that never happened.
    bool RunUntilWorld(const std::string& sceneName, int maxFrames = 2000);
    /// Presses and releases the primary finger at a point.
    void Tap(float x, float y);
    /// The design events so far, by name.
    static int DesignEventCount(const std::string& name);

    engine::SceneManager& scenes;
    std::shared_ptr<FakeVariantryService> variantry = std::make_shared<FakeVariantryService>();
};

} // namespace game_fixtures
