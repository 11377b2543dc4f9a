/*
 * Drives the scene manager through loads and unloads, both immediate and spread over frames, and
 * checks state, completion and events at each step. The fixture records loaded and unloaded events
 * as text in one list, so a test can compare the order of the whole run. Pending work moves on
 * while RunFrames or RunUntil runs frames, so the checks placed between those calls see an
 * operation half done.
 */
#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WhenDone.h"
#include "tests/engine/scene/Fixtures.h"

namespace scene_fixtures {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;

class SceneManagerTest : public SceneTest {
protected:
    // The members below are initialised before this body runs, so scenes can be used here. The
    // handlers hold this and write to events.
    SceneManagerTest() {
        scenes.SceneLoaded.Add(
            [this](engine::Scene& scene, LoadSceneMode) { events.push_back("loaded " + scene.Name()); });
        scenes.SceneUnloaded.Add(
            [this](engine::Scene& scene) { events.push_back("unloaded " + scene.Name()); });
    }
    engine::SceneManager& scenes = engine->GetService<engine::SceneManager>();
    std::vector<std::string> events;
};

TEST_F(SceneManagerTest, HeldActivationStopsAtPointNineUntilAllowed) {
    auto operation = scenes.LoadSceneAsync("Level", LoadSceneMode::Additive);
    // Holds the load just before activation, however many frames pass.
    operation->SetAllowSceneActivation(false);
    int completions = 0;
    operation->Completed().Add([&](engine::AsyncOperation& done) {
        ++completions;
        EXPECT_TRUE(done.IsDone());
        // The scene is already loaded when the handlers are called.
        EXPECT_TRUE(scenes.IsSceneLoaded("Level"));
    });

    RunFrames(30);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(scenes.IsSceneLoaded("Level"));
    EXPECT_EQ(completions, 0);

    operation->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded Level"});
    engine::Scene* level = scenes.GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    // Additive: the active scene stays.
    EXPECT_NE(&scenes.GetActiveScene(), level);
    EXPECT_EQ(scenes.GetRootGameObjects(*level)[1]
                  ->GetTransform()
                  .Find("Crate")
                  ->GetGameObject()
                  .GetComponent<Crate>()
                  ->hpAtAwake,
              3);

    RunFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneManagerTest, ATaskAwaitsALoadAndResumesOnceItIsActivated) {
    auto operation = scenes.LoadSceneAsync("Level", LoadSceneMode::Additive);
    operation->SetAllowSceneActivation(false);
    bool resumed = false;
    // The coroutine reads its captures through this lambda object, so the lambda needs to outlive
    // the task. Declared first, it is destroyed last; calling an unnamed lambda would leave the
    // captures dangling.
    auto waiter = [&]() -> engine::Task<> {
        co_await engine::WhenDone(operation);
        // Records the state at resumption, so resumed stays false if the task wakes before
        // activation.
        resumed = scenes.IsSceneLoaded("Level");
    };
    engine::Task<> task = waiter();
    RunFrames(10);
    EXPECT_FALSE(resumed);
    operation->SetAllowSceneActivation(true);
    RunFrames(2);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnloadKeepPersistentObjects) {
    engine::Scene* menu = scenes.LoadScene("Menu");
    GameObject* manager = GameObject::Create("Manager");
    // Puts Manager in the persistent scene, so neither Menu's unload nor the later single load
    // destroys it.
    engine->DontDestroyOnLoad(manager);
    engine::Ref<GameObject> camera = scenes.GetRootGameObjects(*menu)[0];

    auto load = scenes.LoadSceneAsync("World", LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
    EXPECT_TRUE(scenes.IsSceneLoaded("Menu"));
    EXPECT_EQ(scenes.SceneCount(), 2);

    auto unload = scenes.UnloadSceneAsync("Menu");
    // The unload is only requested here; it happens in the next frame.
    EXPECT_FALSE(unload->IsDone());
    RunFrames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_FALSE(menu->IsLoaded());
    EXPECT_EQ(camera.Get(), nullptr);
    // Menu was the active scene; with it gone, World takes over.
    EXPECT_EQ(scenes.GetActiveScene().Name(), "World");

    auto single = scenes.LoadSceneAsync("Level");
    ASSERT_TRUE(RunUntil([&] { return single->IsDone(); }));
    EXPECT_FALSE(scenes.IsSceneLoaded("World"));
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Level");
    // The persistent scene is not counted.
    EXPECT_EQ(scenes.SceneCount(), 1);

    EXPECT_TRUE(manager->IsAlive());
    EXPECT_EQ(manager->GetScene(), &engine->PersistentScene());
    // Main, the scene open at the start, goes when Menu loads. A single load unloads the old
    // scenes before it reports the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Main", "loaded Menu", "loaded World",
                                                "unloaded Menu", "unloaded World", "loaded Level"}));
}

TEST_F(SceneManagerTest, MovedObjectsGoWithTheirScene) {
    scenes.LoadScene("Menu");
    engine::Scene* world = scenes.LoadScene("World", LoadSceneMode::Additive);
    GameObject* box = GameObject::Create("Box");
    // After the move Box belongs to World, although Menu stays the active scene through the
    // additive load.
    engine->MoveGameObjectToScene(box, *world);
    engine::Ref<GameObject> held = box;
    auto unload = scenes.UnloadSceneAsync(*world);
    RunFrames(1);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Menu");
}

TEST_F(SceneManagerTest, FailuresCompleteAsFailed) {
    auto missing = scenes.LoadSceneAsync("Nowhere");
    RunFrames(1);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(log.Count("scenes/Nowhere.json: file not found"), 1);

    engine::Scene* menu = scenes.LoadScene("Menu");
    auto only = scenes.UnloadSceneAsync(*menu);
    // No frame has run: a refused unload is finished on return.
    EXPECT_TRUE(only->IsDone() && only->Failed());
    EXPECT_EQ(log.Count("UnloadSceneAsync: 'Menu' is the only loaded scene"), 1);

    auto persistent = scenes.UnloadSceneAsync(engine->PersistentScene());
    EXPECT_TRUE(persistent->Failed());
    EXPECT_EQ(log.Count("UnloadSceneAsync: the persistent scene cannot be unloaded"), 1);

    auto unknown = scenes.UnloadSceneAsync("Nowhere");
    EXPECT_TRUE(unknown->Failed());
    EXPECT_EQ(log.Count("UnloadSceneAsync: no loaded scene is called 'Nowhere'"), 1);
    EXPECT_TRUE(menu->IsLoaded());
}

} // namespace
} // namespace scene_fixtures
