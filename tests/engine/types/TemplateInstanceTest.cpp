/*
 * Loads the scene "Yard" and checks what its template instances become. The first test compares
 * two placements of one template, where values the scene overrides must differ while the remaining
 * ones stay the template's. The second checks that faulty instances are logged by file and object
 * path while the rest of the scene still appears. Both find roots by name through Root, and the
 * first reads component values through HolderOf.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/engine/types/TypesFixture.h"

namespace types_fixtures {
namespace {

using engine::GameObject;
using engine::Vector3;

class TemplateInstanceTest : public TypesTest {
protected:
    // Gives the first root with this name. A missing one records a non-fatal failure and returns
    // null, so the test runs on and must assert on the result before using it.
    GameObject* Root(engine::Scene& scene, const std::string& name) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (root->Name() == name) {
                return root;
            }
        }
        ADD_FAILURE() << "no root " << name;
        return nullptr;
    }
    // Without a path the object itself is read, otherwise the child at that path. The path must
    // exist, because the result of Find is dereferenced at once.
    static Holder* HolderOf(GameObject& object, const char* path = nullptr) {
        GameObject& target = path == nullptr ? object : object.GetTransform().Find(path)->GetGameObject();
        return target.GetComponent<Holder>();
    }
};

TEST_F(TemplateInstanceTest, AScenePlacesOneTemplateTwiceWithItsOwnOverrides) {
    engine::Scene* scene = engine->GetService<engine::SceneManager>().LoadScene("Yard");
    ASSERT_NE(scene, nullptr);
    GameObject* left = Root(*scene, "Left");
    GameObject* right = Root(*scene, "Crate");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);

    // The instance's own keys replace the template root's; the rest is the template's.
    EXPECT_EQ(left->GetTransform().Position(), Vector3(-3, 0, 0));
    EXPECT_EQ(right->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_NEAR(right->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(left->GetTransform().Find("Lid")->LocalPosition(), Vector3(0, 1, 0));

    // The left instance keeps 1 while the right one below reads 5, so an override on one instance
    // must not leak into the other or into the template they share.
    EXPECT_EQ(HolderOf(*left)->count, 1);
    EXPECT_EQ(HolderOf(*left, "Lid")->label, "lid");
    EXPECT_EQ(HolderOf(*right)->count, 5);
    EXPECT_EQ(HolderOf(*right)->label, "crate");
    EXPECT_EQ(HolderOf(*right, "Lid")->label, "open lid");
    EXPECT_EQ(HolderOf(*right, "Lid")->count, 2);
    // Ids are per file: the template's point into each instance, the scene's into the scene.
    EXPECT_EQ(HolderOf(*left)->self.Get(), left);
    EXPECT_EQ(HolderOf(*right, "Lid")->self.Get(), right);
    EXPECT_EQ(HolderOf(*right, "Lid")->other.Get(), left);

    GameObject* shelf = Root(*scene, "Shelf");
    ASSERT_NE(shelf, nullptr);
    engine::Transform* nested = shelf->GetTransform().Find("Nested");
    ASSERT_NE(nested, nullptr);
    // ActiveSelf is the object's own flag, so an inactive parent could not make this pass.
    EXPECT_FALSE(nested->GetGameObject().ActiveSelf());
    EXPECT_TRUE(left->ActiveInHierarchy());
}

TEST_F(TemplateInstanceTest, BadInstancesAreLoggedAndTheRestLoads) {
    engine::Scene* scene = engine->GetService<engine::SceneManager>().LoadScene("Yard");
    ASSERT_NE(scene, nullptr);
    const char* lines[] = {
        "scenes/Yard.json: Shelf/Nested: overrides[0]: the template has no object 'Nowhere'",
        "scenes/Yard.json: Shelf/Nested: overrides[1]: 'Lid' has no component 'Jetpack'",
        "scenes/Yard.json: Shelf: template: template 'templates/Missing' could not be loaded",
        "templates/Loop.json: Loop: template: template 'templates/Loop' contains itself",
    };
    for (const char* line : lines) {
        // Exactly one: a message logged twice fails just as a missing one does.
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    GameObject* shelf = Root(*scene, "Shelf");
    ASSERT_NE(shelf, nullptr);
    // The looping template is placed once, without the copy of itself inside.
    ASSERT_EQ(shelf->GetTransform().ChildCount(), 2);
    EXPECT_EQ(shelf->GetTransform().GetChild(1)->GetGameObject().Name(), "Loop");
    EXPECT_EQ(shelf->GetTransform().GetChild(1)->ChildCount(), 0);
}

} // namespace
} // namespace types_fixtures
