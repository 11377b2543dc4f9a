/*
 * Checks how ornaments are unlocked, worn, stored and mounted, using a real SkinManager over two
 * skins tagged Cone and Flag. A test first prepares the stored list or the prefabs, then calls
 * Launch, then changes skins and compares the worn tags, the stored string and the recorded change
 * events. Anything the manager should find at its start has to be in place before Launch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/SkinManager.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Prefs;
using game::ScriptableSkin;
using game::SkinManager;

class SkinManagerTest : public testing_support::EngineTest {
protected:
    SkinManagerTest() {
        for (ScriptableSkin* skin : {&cone, &flag}) {
            skin->ThisSkinType = ScriptableSkin::SkinType::Ornament;
        }
        cone.SkinTag = "Cone";
        flag.SkinTag = "Flag";
    }
    /// Starts a run: the manager reads the stored list at creation.
    SkinManager* Launch() {
        // The object stays inactive until the skin list and the listener are set, so the manager
        // does not start with an empty list.
        engine::GameObject* object = engine::GameObject::Create("SkinManager");
        object->SetActive(false);
        SkinManager* made = object->AddComponent<SkinManager>();
        made->allSkins = {&cone, &flag};
        made->OnActiveSkinChanged.Add([this](ScriptableSkin* skin) { changes.push_back(skin->SkinTag); });
        object->SetActive(true);
        return made;
    }
    std::vector<std::string> Worn(const SkinManager& manager) const {
        std::vector<std::string> tags;
        for (const auto& skin : manager.AllActiveSkins()) {
            tags.push_back(skin->SkinTag);
        }
        return tags;
    }

    ScriptableSkin cone;
    ScriptableSkin flag;
    std::vector<std::string> changes;
};

TEST_F(SkinManagerTest, TheFirstUnlockedOrnamentIsWornAndALaterOneLeavesIt) {
    SkinManager* manager = Launch();
    EXPECT_TRUE(Worn(*manager).empty());
    // Cone goes on because no ornament is worn yet. Flag is then unlocked with the place taken, so
    // neither the worn list, the store nor the events change again.
    cone.UnlockThis();
    flag.UnlockThis();
    EXPECT_EQ(Worn(*manager), std::vector<std::string>{"Cone"});
    EXPECT_EQ(Prefs::GetString("ActiveSkins"), "Cone");
    EXPECT_EQ(changes, std::vector<std::string>{"Cone"});

    // Wearing another of the kind replaces it and is stored.
    manager->SetActiveSkin(flag);
    EXPECT_EQ(Worn(*manager), std::vector<std::string>{"Flag"});
    EXPECT_EQ(Prefs::GetString("ActiveSkins"), "Flag");
    EXPECT_EQ(manager->TryGetActiveSkinForType(ScriptableSkin::SkinType::Ornament), &flag);
}

TEST_F(SkinManagerTest, AStoredListKeepsOneSkinPerKindTheLaterOfTheListAndIgnoresUnknownTags) {
    // Flag wins although Cone comes last in the stored string: what counts is the order of
    // allSkins, where Flag follows Cone.
    Prefs::SetString("ActiveSkins", "Flag,Gone,Cone,Cone");
    SkinManager* manager = Launch();
    EXPECT_EQ(Worn(*manager), std::vector<std::string>{"Flag"});
}

TEST_F(SkinManagerTest, AModelMountsTheWornOrnamentAndEachOneWornLater) {
    engine::Template coneModel("templates/ConeModel", engine::Json::parse(R"({"name": "ConeModel"})"));
    engine::Template flagModel("templates/FlagModel", engine::Json::parse(R"({"name": "FlagModel"})"));
    cone.ThisPrefab = &coneModel;
    flag.ThisPrefab = &flagModel;
    SkinManager* manager = Launch();
    manager->SetActiveSkin(cone);
    engine::GameObject* model = engine::GameObject::Create("Model");
    engine::GameObject* mount = engine::GameObject::Create("Ornament");
    mount->GetTransform().SetParent(&model->GetTransform(), false);
    model->AddComponent<game::VechicleGraphicsController>()->ornamentPosition = &mount->GetTransform();
    RunFrames(1);
    ASSERT_EQ(mount->GetTransform().ChildCount(), 1);
    manager->SetActiveSkin(flag);
    // No frame has run since the change, and the first ornament is still a child, so the new one
    // is found at index 1.
    ASSERT_EQ(mount->GetTransform().ChildCount(), 2);
    EXPECT_EQ(mount->GetTransform().GetChild(1)->GetGameObject().Name(), "FlagModel");
}

} // namespace
