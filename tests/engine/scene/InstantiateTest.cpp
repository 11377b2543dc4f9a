/*
 * Checks how Instantiate copies an object tree, from a loaded template or from a live object. The
 * fixture loads the crate template for each test, and ExpectWiredInside verifies that a copy's
 * references lead to its own crate and lid. The tests then cover field values, where the copy is
 * placed, when Awake runs and what is left behind. References out of the tree keep their target,
 * while those inside move to the copy.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/scene/Fixtures.h"

namespace scene_fixtures {
namespace {

using engine::GameObject;

class InstantiateTest : public SceneTest {
protected:
    // Runs after the SceneTest constructor, which has to set the folder and register the types
    // before a crate can load.
    engine::Template& crateTemplate = *engine::Assets::Load<engine::Template>("templates/Crate");

    /// Checks that the copy's references point into its own tree.
    static void ExpectWiredInside(GameObject& root) {
        // The root needs a Crate and children named Lid and Hidden. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        auto* crate = root.GetComponent<Crate>();
        ASSERT_NE(crate, nullptr);
        GameObject& lidObject = root.GetTransform().Find("Lid")->GetGameObject();
        auto* lid = lidObject.GetComponent<Lid>();
        EXPECT_EQ(crate->self.Get(), &root);
        EXPECT_EQ(crate->lid.Get(), lid);
        EXPECT_EQ(lid->crate.Get(), crate);
        ASSERT_EQ(crate->onOpen.Count(), 1u);
        EXPECT_EQ(crate->onOpen.Bindings()[0].target.Get(), lid);
        EXPECT_FALSE(root.GetTransform().Find("Hidden")->GetGameObject().ActiveSelf());
    }
};

TEST_F(InstantiateTest, TemplateRoundTrip) {
    GameObject* first = engine::Instantiate(crateTemplate);
    GameObject* second = engine::Instantiate(crateTemplate);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_EQ(first->Name(), "Crate");
    EXPECT_EQ(first->Tag(), "Loot");
    EXPECT_EQ(first->Layer(), 9);
    EXPECT_EQ(first->GetTransform().LocalPosition(), engine::Vector3(0, 1, 0));
    EXPECT_NEAR(first->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    auto* crate = first->GetComponent<Crate>();
    EXPECT_EQ(crate->hp, 40);
    EXPECT_EQ(crate->kind, CrateKind::Steel);
    ASSERT_EQ(crate->slots.size(), 2u);
    EXPECT_EQ(crate->slots[0].items, (std::vector<int>{1, 2}));
    EXPECT_TRUE(crate->slots[1].items.empty());
    EXPECT_EQ(crate->wallet.Get(), engine::Assets::Load<Wallet>("data/Cash"));
    // Awake saw 40 and the lid, so fields and references were in place before it ran.
    EXPECT_EQ(crate->hpAtAwake, 40);
    EXPECT_TRUE(crate->lidAtAwake);
    ExpectWiredInside(*first);
    ExpectWiredInside(*second);
    EXPECT_NE(second->GetComponent<Crate>()->lid.Get(), crate->lid.Get());

    // The binding list calls the copy's own lid.
    crate->onOpen.Invoke();
    EXPECT_TRUE(crate->lid->open);
    EXPECT_FALSE(second->GetComponent<Crate>()->lid->open);
}

TEST_F(InstantiateTest, CopyingALiveObjectRemapsInsideAndKeepsOutside) {
    GameObject* outsider = GameObject::Create("Outsider");
    GameObject* original = engine::Instantiate(crateTemplate);
    auto* crate = original->GetComponent<Crate>();
    // Changed after the original's Awake, which recorded 40. The copy's hpAtAwake of 7 therefore
    // comes from its own Awake, run after the live values were copied.
    crate->hp = 7;
    crate->owner = outsider;
    crate->slots[1].items = {9};
    crate->lid->SetEnabled(false);

    GameObject* copy = engine::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ExpectWiredInside(*copy);
    auto* copied = copy->GetComponent<Crate>();
    EXPECT_NE(copied, crate);
    EXPECT_EQ(copied->hp, 7);
    EXPECT_EQ(copied->hpAtAwake, 7);
    EXPECT_EQ(copied->slots[1].items, std::vector<int>{9});
    EXPECT_EQ(copied->owner.Get(), outsider);
    EXPECT_EQ(copied->wallet.Get(), crate->wallet.Get());
    EXPECT_FALSE(copied->lid->Enabled());
    EXPECT_EQ(copy->Tag(), "Loot");
}

TEST_F(InstantiateTest, PlacesTheCopy) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    engine::Scene& other = engine->CreateScene("Other");

    GameObject* under = engine::Instantiate(crateTemplate, &parent->GetTransform());
    EXPECT_EQ(under->GetTransform().Parent(), &parent->GetTransform());
    // The template's local position (0, 1, 0) is kept under the parent at (10, 0, 0).
    EXPECT_EQ(under->GetTransform().Position(), engine::Vector3(10, 1, 0));

    const engine::Quaternion turn = engine::Quaternion::Euler(0, 45, 0);
    GameObject* placed = engine::Instantiate(crateTemplate, {1, 2, 3}, turn, &parent->GetTransform());
    EXPECT_EQ(placed->GetTransform().Parent(), &parent->GetTransform());
    // A given position is in world space: the parent's 10 is not added, and the turn of 45
    // replaces the template's 90.
    EXPECT_EQ(placed->GetTransform().Position(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(placed->GetTransform().EulerAngles().y, 45.0f, 1e-3f);

    GameObject* inScene = engine::Instantiate(crateTemplate, other);
    EXPECT_EQ(inScene->GetScene(), &other);
    EXPECT_EQ(inScene->GetTransform().Find("Lid")->GetGameObject().GetScene(), &other);

    GameObject* copy = engine::Instantiate(*under);
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    // The copy has no parent, yet stands where the original stands in the world, not at its local
    // (0, 1, 0).
    EXPECT_EQ(copy->GetTransform().Position(), engine::Vector3(10, 1, 0));
    EXPECT_EQ(copy->GetScene(), &engine->ActiveScene());
}

TEST_F(InstantiateTest, AwakeWaitsForAnInactiveParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* copy = engine::Instantiate(crateTemplate, &parent->GetTransform());
    EXPECT_EQ(copy->GetComponent<Crate>()->hpAtAwake, -1);
    // Activating the parent is what lets Awake run; until then hpAtAwake holds its initial -1.
    parent->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Crate>()->hpAtAwake, 40);
}

TEST_F(InstantiateTest, UnregisteredComponentsAreNotCopied) {
    // Never registered with Types. The copy is still made, only without this component.
    class Plain : public engine::Component {};
    GameObject* original = GameObject::Create("Thing");
    original->AddComponent<Plain>();
    GameObject* copy = engine::Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(log.Count("Instantiate: a component of 'Thing' is of an unregistered type and is not copied"),
              1);
}

} // namespace
} // namespace scene_fixtures
