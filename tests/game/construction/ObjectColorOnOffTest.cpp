/*
 * Checks that switching a zone's look off puts the off material into its renderers and that
 * switching it on gives each slot its own material back. The switch works on the subtree below its
 * object, leaving out ignored renderers and subtrees that have a switch of their own. The off
 * material comes from the world manager, which the test therefore creates first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ObjectColorOnOff.h"
#include "tests/support/EngineTest.h"

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

std::shared_ptr<engine::Material> Made(const char* name) {
    return std::make_shared<engine::Material>("Standard", name);
}

// The parent must not be null; the new object goes below it, since the switch looks for renderers
// in its subtree.
engine::MeshRenderer* Renderer(const char* name, engine::GameObject* parent, Materials materials) {
    engine::GameObject* made = engine::GameObject::Create(name);
    made->GetTransform().SetParent(&parent->GetTransform(), false);
    auto* renderer = made->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(std::move(materials));
    return renderer;
}

class ObjectColorOnOffTest : public testing_support::EngineTest {
protected:
    ObjectColorOnOffTest() { game::RegisterGameTypes(); }
};

TEST_F(ObjectColorOnOffTest, SwitchesItsOwnRenderersOffAndBackSlotBySlot) {
    auto* world = engine::GameObject::Create("World")->AddComponent<game::ConstructionWorldManager>();
    world->OffMaterial = Made("Off");
    engine::GameObject* root = engine::GameObject::Create("Zone Look");
    auto* look = root->AddComponent<game::ObjectColorOnOff>();
    const Materials own{Made("Brick"), Made("Roof")};
    engine::MeshRenderer* house = Renderer("House", root, own);
    engine::MeshRenderer* ignored = Renderer("Sign", root, {Made("Sign")});
    look->renderersToIgnore.emplace_back(ignored);
    engine::GameObject* inner = engine::GameObject::Create("Inner");
    inner->GetTransform().SetParent(&root->GetTransform(), false);
    inner->AddComponent<game::ObjectColorOnOff>();
    engine::MeshRenderer* nested = Renderer("Nested", inner, {Made("Glass")});
    // The inner switch must keep its renderers to itself even while it is inactive.
    inner->SetActive(false);

    look->SetLitState(false, false);
    // One off material for each of the two slots, so the slot count is unchanged.
    EXPECT_EQ(house->SharedMaterials(), Materials(2, world->OffMaterial));
    EXPECT_NE(ignored->SharedMaterials()[0], world->OffMaterial);
    EXPECT_NE(nested->SharedMaterials()[0], world->OffMaterial) << "the inner switch owns its subtree";

    look->SetLitState(true, false);
    EXPECT_EQ(house->SharedMaterials(), own);
    // Painting from outside shows whether the next call writes materials: the unforced repeat
    // leaves the paint, while RefreshState puts the own materials back although the state has not
    // changed.
    house->SetSharedMaterials({Made("Painted"), Made("Painted")});
    look->SetLitState(true, false);
    EXPECT_NE(house->SharedMaterials(), own) << "an unforced repeat does nothing";
    look->RefreshState();
    EXPECT_EQ(house->SharedMaterials(), own);
}

} // namespace
