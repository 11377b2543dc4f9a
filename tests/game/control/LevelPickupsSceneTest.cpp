#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::ObjectiveManager;

class LevelPickupsSceneTest : public game_fixtures::GameTest {
protected:
    static game::CollectableWrench* Wrench(const std::string& name) {
        for (const auto& wrench : ObjectiveManager::Instance()->allWrenches) {
            if (wrench && wrench->Name() == name) {
                return wrench.Get();
            }
        }
        return nullptr;
    }
};

TEST_F(LevelPickupsSceneTest, TheFirstLevelsWrenchIsCollectedByDrivingUpAndStaysTakenOnReload) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    ObjectiveManager* objectives = ObjectiveManager::Instance();
    ASSERT_NE(objectives, nullptr);
    ASSERT_NE(game::WorldGameSaveController::Instance(), nullptr);
    EXPECT_EQ(objectives->wrenchTask.DisplayString, "Find 3 wrenches");
    game::CollectableWrench* wrench = Wrench("Wrench 0");
    ASSERT_NE(wrench, nullptr);
    game::GameManager::Instance()->SetGameState(game::GameManager::GameState::InGame);
    game::ScriptableCurrency* wrenches = game::CurrencyManager::Instance()->Wrenches.Get();
    const float before = wrenches->Value();

    // The vehicle stops next to the wrench: the collection sphere reaches it and it flies in.
    game::PlayerController::Instance()->GetTransform().SetPosition(wrench->GetTransform().Position() +
                                                                   engine::Vector3(0, 0, -2));
    engine::Ref<game::CollectableWrench> alive(wrench);
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 300));
    EXPECT_FLOAT_EQ(wrenches->Value(), before + 1.0f);
    EXPECT_NEAR(ObjectiveManager::Instance()->TotalWrenchProgress(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NE(engine::Prefs::GetString("SaveString").find('0'), std::string::npos);

    game::GameManager::Instance()->ReloadGame();
    ASSERT_TRUE(RunUntil([] { return !game::GameManager::HasInstance(); }, 600));
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    EXPECT_EQ(Wrench("Wrench 0"), nullptr) << "taken before: removed at load";
    EXPECT_NE(Wrench("Wrench 1"), nullptr);
    EXPECT_NEAR(ObjectiveManager::Instance()->TotalWrenchProgress(), 1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(game::CurrencyManager::Instance()->Wrenches->Value(), before + 1.0f);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

} // namespace
