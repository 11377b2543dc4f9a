/*
 * Checks what a finished building does: the colour it takes, the bank's label, the price and
 * purchase of upgrades, their return from stored flags, and a rule for content ids. The fixture
 * swaps one blueprint's prefab for a template with an upgrade controller, so buildings spawned
 * from it can be upgraded. Stored flags and blueprint values are set before the tiles are built,
 * and a frame runs before the new components are asked. Purchases draw on one gem balance, while
 * the unlocked flags are kept per tile in Prefs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/ReadContext.h"
#include "engine/serialization/Types.h"
#include "game/construction/BankBuildingController.h"
#include "game/construction/BuildingUpgradeController.h"
#include "game/control/CurrencyManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/canvas/ConstructionTimerDisplay.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {
namespace {

using engine::Prefs;
using game::BuildingUpgradeController;
using game::ConstructionBuildingController;
using game::ScriptableBuildingUpgrade;

/// Reads an asset's own fields, which name nothing else.
class NoReferences final : public engine::ReadContext {
protected:
    // Both lookups answer null, which is enough here because the id test reads a single string
    // field per asset.
    engine::Object* FindLocal(int) override { return nullptr; }
    engine::Object* LoadAsset(const std::string&) override { return nullptr; }
};

class FinishedBuildingTest : public ConstructionFixture {
protected:
    FinishedBuildingTest() {
        gems.SaveString = "Gems";
        // The manager gets the address of a fixture member, so a test sets and reads the balance
        // directly through gems.
        engine::GameObject::Create("Currencies")->AddComponent<game::CurrencyManager>()->Gems = &gems;
        // Homes with the three upgrades of the content.
        upgradeTemplate =
            std::make_unique<engine::Template>("templates/TestUpgradedBuilding", engine::Json::parse(R"({
            "name": "Building",
            "components": [
                {"type": "ConstructionBuildingController", "id": 1},
                {"type": "BuildingUpgradeController", "fields": {"BuildingController": {"ref": 1},
                    "AllBuildingUpgrades": [
                        {"BuildingUpgrade": {"asset": "data/BuildingUpgrade_Garden"}, "ActivationObjects": [{"ref": 2}],
                         "DeactivationObjects": [{"ref": 3}]},
                        {"BuildingUpgrade": {"asset": "data/BuildingUpgrade_SolarPanels"}},
                        {"BuildingUpgrade": {"asset": "data/BuildingUpgrade_NeonSign"}}]}}],
            "children": [{"name": "Garden", "id": 2}, {"name": "Lawn", "id": 3, "active": false}]})"));
        // The blueprint holds a raw pointer, so the template stays a member that lives as long as
        // the test. The refs 1, 2 and 3 in its JSON point to the ids given inside the same
        // template.
        blueprints[0]->BuildingPrefab = upgradeTemplate.get();
        // Nothing leads out of Bounce and the state is long, so a bounce stays visible until
        // Bounced() puts the animator back to Idle.
        bounce = engine::AnimatorController::Parse(R"({
            "parameters": [{"name": "Upgrade", "type": "trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Bounce", "length": 100}],
                        "transitions": [{"from": "Idle", "to": "Bounce",
                                         "conditions": [{"parameter": "Upgrade", "mode": "if"}]}]}]})",
                                                   "TestBounce");
    }

    // Loads by the same asset path that the template's upgrade list uses, so Upgrade("Garden") is
    // the upgrade at data/BuildingUpgrade_Garden.
    static ScriptableBuildingUpgrade* Upgrade(const char* id) {
        return engine::Assets::Load<ScriptableBuildingUpgrade>(std::string("data/BuildingUpgrade_") + id);
    }
    /// Builds tiles from the zone spec and gives each a bounce animator.
    void BuildTiles(int count) {
        Build({{ZoneState::CleanedConstruction, count}});
        for (int i = 0; i < count; ++i) {
            // Each tile has its own animator, so a bounce on one does not show on another; the
            // parsed controller is shared.
            auto* animator = Tile(i)->GetGameObject().AddComponent<engine::Animator>();
            animator->SetController(bounce);
            Tile(i)->constructionBounceAnimator = animator;
        }
    }
    /// The tile bounced since the last ask.
    bool Bounced(int n) {
        engine::Animator* animator = Tile(n)->constructionBounceAnimator.Get();
        bool bounced = animator->GetCurrentAnimatorStateInfo(0).IsName("Bounce");
        // Asking also resets: without the return to Idle, a second ask would report the same
        // bounce again.
        animator->Play("Idle", 0, 0.0f);
        return bounced;
    }
    // The tile must already have its building, since the result of ConstructionBuilding() is used
    // unchecked.
    BuildingUpgradeController* Upgrades(int n) {
        return Tile(n)->ConstructionBuilding()->GetComponent<BuildingUpgradeController>();
    }

    game::ScriptableCurrency gems;
    std::unique_ptr<engine::Template> upgradeTemplate;
    std::shared_ptr<const engine::AnimatorController> bounce;
};

// The renderer has two slots, so of the named indices 1, 7 and -1 just slot 1 exists; the other
// two must be passed over without harm. Six tile numbers over three options go round twice: tile 4
// takes option 4 % 3 = 1.
TEST_F(FinishedBuildingTest, ABuildingTakesTheColourOfItsTileNumberInTheOrderOfTheOptions) {
    BuildTiles(1);
    engine::GameObject* object = engine::GameObject::Create("Painted");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto base = std::make_shared<engine::Material>("Standard");
    renderer->SetSharedMaterials({base, base});
    auto* building = object->AddComponent<ConstructionBuildingController>();
    for (int i = 0; i < 3; ++i) {
        // Separate material objects, because the checks below compare pointers and not shader
        // names.
        building->randomMaterialOptions.push_back(std::make_shared<engine::Material>("Standard"));
    }
    building->paintDetails.push_back({renderer, {1, 7, -1}});
    for (int tile = 0; tile < 6; ++tile) {
        building->SetPaintColor(tile);
        EXPECT_EQ(renderer->SharedMaterials()[1], building->randomMaterialOptions[tile % 3]) << tile;
        EXPECT_EQ(renderer->SharedMaterials()[0], base) << "slots not named keep their material";
    }
}

// The label may come from two paths, a bank already built when it starts and one that is finished
// later. Both must end with exactly one new label.
TEST_F(FinishedBuildingTest, TheBankShowsItsLabelOnceWhenItStandsFinished) {
    BuildTiles(1);
    labels->bankDisplayObject = timerLabelTemplate.get();
    auto count = [this] {
        return labels->GetComponentsInChildren<game::ConstructionTimerDisplay>(true).size();
    };
    for (bool builtAtStart : {true, false}) {
        // Counted anew in each round, since the label of the first bank is still there in the
        // second.
        std::size_t before = count();
        engine::GameObject* object = engine::GameObject::Create("Bank");
        // Kept inactive while the bank is wired to its building and the built flag is set, so both
        // are in place when the components start.
        object->SetActive(false);
        auto* building = object->AddComponent<ConstructionBuildingController>();
        auto* bank = object->AddComponent<game::BankBuildingController>();
        bank->constructionBuilding = building;
        building->SetIsBuilt(builtAtStart);
        object->SetActive(true);
        RunFrames(1);
        EXPECT_EQ(count(), builtAtStart ? before + 1 : before) << builtAtStart;
        // The first call finishes the bank that started unbuilt; the second must add nothing in
        // either round.
        building->SetIsBuilt(true);
        building->SetIsBuilt(true);
        EXPECT_EQ(count(), before + 1) << "once per bank, built at start: " << builtAtStart;
    }
}

TEST_F(FinishedBuildingTest, UpgradesAreEvenlyPricedAndBoughtPerTile) {
    struct Case {
        float income;
        float multiplier;
        float price;
    };
    // An income of 120000 at a multiplier of 0.1 costs 6, the sum the purchase further down is
    // given. No income gives a price of 0, which differs from the -1 for a building without a
    // tile.
    const Case cases[] = {
        {10000.0f, 0.1f, 2.0f}, {120000.0f, 0.1f, 6.0f}, {0.0f, 0.1f, 0.0f}, {250000.0f, 0.2f, 20.0f}};
    ScriptableBuildingUpgrade* garden = Upgrade("Garden");
    for (const Case& c : cases) {
        ScriptableBuildingUpgrade upgrade;
        upgrade.AdditionalMultiplier = c.multiplier;
        EXPECT_FLOAT_EQ(upgrade.GetCost(c.income), c.price) << c.income;
    }
    blueprints[0]->IdleIncomeValue = 120000.0f;
    BuildTiles(5);
    engine::GameObject* loose = engine::Instantiate(*upgradeTemplate);
    RunFrames(1);
    EXPECT_FLOAT_EQ(garden->GetCost(*loose->GetComponent<BuildingUpgradeController>()), -1.0f)
        << "a building without a tile has no price";
    EXPECT_FALSE(garden->TryBuyThis(*loose->GetComponent<BuildingUpgradeController>()));

    // Neighbouring tiles other than 0 show that the tile number really enters the flag's key.
    for (int n : {3, 4}) {
        Tile(n)->StartBuilding(blueprints[0].get(), true, 1);
        Tile(n)->SpawnConstructedBuilding(blueprints[0].get());
    }
    // Lets the spawned buildings start before their upgrade controllers are used.
    RunFrames(1);
    // Exactly one Garden: the purchase on tile 3 empties the balance, so the one on tile 4 must
    // fail.
    gems.SetValue(6.0f);
    ASSERT_TRUE(garden->TryBuyThis(*Upgrades(3))) << "a price equal to the balance";
    EXPECT_FLOAT_EQ(gems.Value(), 0.0f);
    // The key joins tile number and upgrade id with nothing between them, which is why ids may not
    // start with a digit.
    EXPECT_EQ(Prefs::GetInt("Unlocked_3Garden"), 1);
    EXPECT_TRUE(garden->IsUnlocked(*Upgrades(3)));
    EXPECT_FALSE(garden->IsUnlocked(*Upgrades(4))) << "the same upgrade on the next tile is its own";
    EXPECT_FALSE(garden->TryBuyThis(*Upgrades(4))) << "no gems left";
}

TEST_F(FinishedBuildingTest, BoughtUpgradesComeBackAtLoadAndANewOneBouncesTheTile) {
    // Two of the three upgrades are stored as bought before the tile exists, so the expected level
    // is 2 and rises to 3 with NeonSign.
    Prefs::SetInt("Unlocked_0Garden", 1);
    Prefs::SetInt("Unlocked_0SolarPanels", 1);
    // The stored record brings the building back on tile 0, so this test needs no StartBuilding
    // call.
    Prefs::SetString("ConstructionTileLoad_0", R"({"blueprintID":"House","numberWorkers":1,"tileStatus":3})");
    BuildTiles(1);
    RunFrames(1);
    BuildingUpgradeController* upgrades = Upgrades(0);
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(upgrades->PowerUpLevelNumber(), 2);
    EXPECT_FALSE(Bounced(0)) << "stored purchases do not bounce";
    engine::GameObject* building = Tile(0)->ConstructionBuilding();
    EXPECT_TRUE(building->GetTransform().Find("Garden")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(building->GetTransform().Find("Lawn")->GetGameObject().ActiveSelf());

    gems.SetValue(100.0f);
    ASSERT_TRUE(Upgrade("NeonSign")->TryBuyThis(*upgrades));
    // The bounce is asked for after a frame, which gives the animator time to act on the trigger.
    RunFrames(1);
    EXPECT_EQ(upgrades->PowerUpLevelNumber(), 3);
    EXPECT_TRUE(Bounced(0));
}

// Flag keys are tile number plus id, so "1Roof" on tile 3 and "Roof" on tile 31 would both be
// stored as Unlocked_31Roof. A digit later in the id, as in "Roof1", is allowed.
TEST_F(FinishedBuildingTest, IdsThatStartWithADigitAreContentErrors) {
    struct Case {
        const char* type;
        const char* field;
        const char* id;
        bool error;
    };
    const Case cases[] = {{"ScriptableBuildingUpgrade", "ID", "1Roof", true},
                          {"ScriptableBuildingUpgrade", "ID", "Roof1", false},
                          {"ScriptableBlueprint", "BuildingID", "2House", true},
                          {"ScriptableCustomTree", "ID", "3Oak", true},
                          {"ScriptablePaint", "ID", "4Red", true}};
    for (const Case& c : cases) {
        std::string logged = std::string("Content error: the id '") + c.id +
                             "' starts with a digit; its stored flag could meet another tile's";
        // The check is on the difference, so messages logged earlier do not count.
        int before = log.Count(logged);
        const engine::TypeInfo* info = engine::Types::Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        std::unique_ptr<engine::Object> asset = info->create();
        NoReferences context;
        // Reading succeeds even with a bad id: the error is logged and the asset is still filled.
        EXPECT_TRUE(engine::ReadDeclaredFields(*info, *asset, engine::Json{{c.field, c.id}}, context));
        EXPECT_EQ(log.Count(logged), before + (c.error ? 1 : 0)) << c.id;
    }
}

} // namespace
} // namespace construction_test
