/*
 * Loads scene files from the test data folder and checks what becomes of them: objects, fields and
 * references, faults inside a file, and files that cannot be read at all. The tests follow
 * references by pointer from the scene's root objects and compare the log with the messages
 * expected. A fault in one field or component costs only that part, while an unreadable file
 * yields a null scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/Fixtures.h"

namespace scene_fixtures {
namespace {

using engine::GameObject;

// Gives the names in the order received, so comparing them checks the roots' order as well as
// their presence.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (GameObject* root : objects) {
        names.push_back(root->Name());
    }
    return names;
}

class SceneFileTest : public SceneTest {
protected:
    engine::SceneManager& scenes = engine->GetService<engine::SceneManager>();
};

TEST_F(SceneFileTest, LoadsObjectsFieldsAndReferences) {
    engine::Scene* scene = scenes.LoadScene("Level");
    ASSERT_NE(scene, nullptr);
    // An empty log matters here: faults inside a file are reported without failing the load, so a
    // non-null scene alone proves little.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(Names(scenes.GetRootGameObjects(*scene)), (std::vector<std::string>{"Keeper", "Shelf", "Off"}));
    EXPECT_EQ(&engine->ActiveScene(), scene);

    std::vector<GameObject*> roots = scenes.GetRootGameObjects(*scene);
    auto* keeper = roots[0]->GetComponent<Keeper>();
    GameObject& crateObject = roots[1]->GetTransform().Find("Crate")->GetGameObject();
    auto* crate = crateObject.GetComponent<Crate>();
    auto* lid = crateObject.GetTransform().Find("Lid")->GetGameObject().GetComponent<Lid>();
    ASSERT_TRUE(keeper && crate && lid);

    // Outside the file: a template and a data asset by path.
    ASSERT_NE(keeper->prefab.Get(), nullptr);
    EXPECT_EQ(keeper->prefab->Path(), "templates/Crate");
    ASSERT_NE(keeper->wallet.Get(), nullptr);
    EXPECT_EQ(keeper->wallet->Name(), "Cash");
    EXPECT_FLOAT_EQ(keeper->wallet->amount, 5.0f);
    // Inside it: forward and backward, to objects and to components.
    EXPECT_EQ(keeper->crate.Get(), crate);
    // Keeper is the first root and the crate sits under the second, so this reference points back
    // and keeper->crate points ahead.
    EXPECT_EQ(crate->owner.Get(), roots[0]);
    EXPECT_EQ(crate->lid.Get(), lid);
    EXPECT_FALSE(lid->Enabled());
    // Awake ran after every field was set.
    EXPECT_EQ(crate->hpAtAwake, 3);
    EXPECT_TRUE(crate->lidAtAwake);
    // An object saved inactive waits for its activation.
    EXPECT_FALSE(roots[2]->ActiveSelf());
    EXPECT_EQ(roots[2]->GetComponent<Crate>()->hpAtAwake, -1);
    roots[2]->SetActive(true);
    EXPECT_EQ(roots[2]->GetComponent<Crate>()->hpAtAwake, 9);
}

TEST_F(SceneFileTest, FaultsAreLoggedWithFileObjectAndFieldAndTheRestLoads) {
    engine::Scene* scene = scenes.LoadScene("Faulty");
    ASSERT_NE(scene, nullptr);

    const std::vector<std::string> expected = {
        "scenes/Faulty.json: Bad: unknown key 'colour'",
        "scenes/Faulty.json: Bad: unknown component type 'Jetpack'",
        "scenes/Faulty.json: Bad/Child: id 1 is used twice; the first one holds",
        R"(scenes/Faulty.json: Bad: Crate.hp: expected a whole number, got "lots")",
        "scenes/Faulty.json: Bad: Crate.owner: no object or component with id 99 in this file",
        "scenes/Faulty.json: Bad: Crate.wallet: asset 'data/Broken' could not be loaded",
        "scenes/Faulty.json: Bad: Crate.slots[0].name: expected a text, got 4",
        "data/Nowhere.json: file not found",
        "scenes/Faulty.json: Bad: Keeper.wallet: asset 'data/Nowhere' could not be loaded",
        R"(scenes/Faulty.json: Bad: Keeper.prefab: the reference {"asset":"data/Cash"} is not of the field's type)",
    };
    for (const std::string& line : expected) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    // Checked apart from the list because the byte number in the message is left open. It is the
    // one line added to the ten expected, which makes eleven in all.
    EXPECT_EQ(log.CountContaining("data/Broken.json: not valid JSON (byte "), 1);
    EXPECT_EQ(log.Lines().size(), expected.size() + 1);

    std::vector<GameObject*> roots = scenes.GetRootGameObjects(*scene);
    ASSERT_EQ(roots.size(), 2u);
    auto* good = roots[0]->GetComponent<Crate>();
    EXPECT_EQ(good->hp, 12);
    EXPECT_EQ(good->self.Get(), roots[0]);
    auto* bad = roots[1]->GetComponent<Crate>();
    ASSERT_NE(bad, nullptr);
    // The text "lots" was refused, so hp keeps its default, while tint on the same component is
    // still set.
    EXPECT_EQ(bad->hp, 0);
    EXPECT_EQ(bad->tint, engine::Color(1, 0, 0));
    EXPECT_EQ(bad->wallet.Get(), nullptr);
    // The slot remains although its name was refused.
    ASSERT_EQ(bad->slots.size(), 1u);
    // The repeated id does not cost the child its components.
    EXPECT_TRUE(roots[1]->GetTransform().Find("Child")->GetGameObject().GetComponent<Lid>()->open);
}

TEST_F(SceneFileTest, ABrokenOrMissingSceneFileLoadsNothing) {
    engine::Scene* menu = scenes.LoadScene("Menu");
    // Both are single loads, which would have replaced Menu had they succeeded.
    EXPECT_EQ(scenes.LoadScene("Broken"), nullptr);
    EXPECT_EQ(scenes.LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(log.CountContaining("scenes/Broken.json: not valid JSON (byte "), 1);
    EXPECT_EQ(log.Count("scenes/Nowhere.json: file not found"), 1);
    // A failed single load leaves the loaded scenes alone.
    EXPECT_TRUE(menu->IsLoaded());
    EXPECT_EQ(&engine->ActiveScene(), menu);
}

} // namespace
} // namespace scene_fixtures
