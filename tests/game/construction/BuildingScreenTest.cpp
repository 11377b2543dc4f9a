/*
 * Checks the screen of a finished building: its names and income, the renting and payout bars, and
 * the purchase of upgrades, trees and paints. The fixture completes three buildings, one per
 * blueprint type, and wires the screen by hand; a test then selects a tile and reads labels or
 * presses buttons. Gems pay for each purchase, the tile's renting timer carries the income, and
 * the city's total adds up the three buildings. Renting runs on the wall clock while the payout
 * bar follows frame time, so tests have to advance the right one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/SelectablePaintButton.h"
#include "game/ui/canvas/SelectableTreeButton.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {
namespace {

using game::BuildingUpgradeButton;
using BlueprintType = ScriptableBlueprint::BlueprintType;

/// A home on tile 0, a shop on tile 1 and the power plant on tile 2, all finished, each offering the
/// content's three upgrades; the building screen with its labels, bars, three upgrade buttons and the
/// city's three tree styles; 250,000 an hour per building.
class BuildingScreenTest : public ConstructionFixture {
protected:
    BuildingScreenTest() {
        // The currency has its save name and its manager before the buildings and buttons that use
        // it are made.
        gems.SaveString = "Gems";
        engine::GameObject::Create("Currencies")->AddComponent<game::CurrencyManager>()->Gems = &gems;
        // The upgrade controller refers to the building controller by the id 1 within this
        // template. Its list sets the upgrades' order, so button 0 is the garden.
        building = std::make_unique<engine::Template>("templates/TestHome",
                                                      engine::Json::parse(R"({"name": "Home", "components": [
                {"type": "ConstructionBuildingController", "id": 1},
                {"type": "BuildingUpgradeController", "fields": {"BuildingController": {"ref": 1},
                 "AllBuildingUpgrades": [{"BuildingUpgrade": {"asset": "data/BuildingUpgrade_Garden"}},
                                         {"BuildingUpgrade": {"asset": "data/BuildingUpgrade_SolarPanels"}},
                                         {"BuildingUpgrade": {"asset": "data/BuildingUpgrade_NeonSign"}}]}}]})"));
        // Done before Build and the spawning below, so that each building comes from this template
        // with its upgrades.
        for (auto& blueprint : blueprints) {
            blueprint->BuildingPrefab = building.get();
            blueprint->BuildingName = blueprint->BuildingID;
        }
        // The entries follow the order of the blueprint list, so tile n gets blueprint n and the
        // loop below can use one index for both.
        Build({{ZoneState::CleanedConstruction, 1, BlueprintType::Residential},
               {ZoneState::CleanedConstruction, 1, BlueprintType::Commercial},
               {ZoneState::CleanedConstruction, 1, BlueprintType::Gold, blueprints[2].get()}});
        // Takes each tile through the steps of a build without waiting: start it, place the
        // building, then mark it completed.
        for (int n = 0; n < 3; ++n) {
            Tile(n)->StartBuilding(blueprints[n].get(), true, 1);
            Tile(n)->SpawnConstructedBuilding(blueprints[n].get());
            Tile(n)->SetCurrentTileStatus(TileStatus::Completed);
        }
        screen = screens->GetCanvasOfType<game::BuildingPostConstructionCanvas>();
        engine::GameObject& panel = screen->GetGameObject();
        auto* animator = panel.AddComponent<engine::Animator>();
        // The payout state can be entered from Shown alone and lasts 100 seconds, so a test finds
        // it still playing after a wrap. It also means that a test must go back to Shown before it
        // waits for another payout.
        animator->SetController(engine::AnimatorController::Parse(R"({
            "parameters": [{"name": "Active", "type": "bool"}, {"name": "CashPayout", "type": "trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Shown"}, {"name": "Payout", "length": 100}],
                        "transitions": [{"from": "Shown", "to": "Payout",
                                         "conditions": [{"parameter": "CashPayout", "mode": "if"}]}]}]})",
                                                                  "TestBuildingScreen"));
        screen->anim = animator;
        screen->buildingNameText = Child("Name", panel)->AddComponent<engine::Text>();
        screen->rentingNameText = Child("Renting Name", panel)->AddComponent<engine::Text>();
        screen->payoutTextDisplay = Child("Income", panel)->AddComponent<engine::Text>();
        screen->rentingParent = Child("Renting", panel);
        screen->payoutBarParent = Child("Payout", panel);
        screen->rentingSlider = screen->rentingParent->AddComponent<engine::Slider>();
        screen->payoutSlider = screen->payoutBarParent->AddComponent<engine::Slider>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* object = Child("Upgrade", panel);
            auto* button = object->AddComponent<BuildingUpgradeButton>();
            button->purchaseButton = Child("Buy", *object);
            button->cantAffordParent = Child("Short", *object);
            button->checkParent = Child("Tick", *object);
            button->displayCost = Child("Cost", *object)->AddComponent<engine::Text>();
            button->displayValueAddedPerHour = Child("Gain", *object)->AddComponent<engine::Text>();
            screen->allBuildingUpgradeButtons.emplace_back(button);
        }
        for (auto& tree : trees) {
            engine::GameObject* object = Child("Tree " + tree->ID, panel);
            // Switched off while the button is added, so it starts up only once its tree and its
            // affordable part are set. Switching it on before that would start it with neither.
            object->SetActive(false);
            auto* button = object->AddComponent<game::SelectableTreeButton>();
            button->Tree = tree.get();
            button->buyButtonCanAffordParent = Child("Can Afford", *object);
            object->SetActive(true);
            treeButtons.push_back(button);
        }
        // Lets the new components run a first frame before a test selects a tile.
        RunFrames(1);
    }
    // Raises the pad's event and runs a frame, so labels and bars are up to date on return.
    void Select(int n) {
        Tile(n)->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
        RunFrames(1);
    }
    BuildingUpgradeButton* Upgrade(int i) const { return screen->allBuildingUpgradeButtons[i].Get(); }

    game::ScriptableCurrency gems;
    std::unique_ptr<engine::Template> building;
    game::BuildingPostConstructionCanvas* screen = nullptr;
    std::vector<game::SelectableTreeButton*> treeButtons;
};

TEST_F(BuildingScreenTest, TheScreenNamesTheBuildingAndItsRenters) {
    // One text per tile, in tile order: the home looks for renters, the shop for workers, and the
    // gold building has neither.
    const char* renters[] = {"FINDING RENTERS", "FINDING WORKERS", "--"};
    for (int n = 0; n < 3; ++n) {
        Select(n);
        EXPECT_EQ(screen->buildingNameText->GetText(), blueprints[n]->BuildingID) << n;
        EXPECT_EQ(screen->rentingNameText->GetText(), renters[n]) << n;
        EXPECT_EQ(screen->payoutTextDisplay->GetText(), "$250K/HR") << n;
    }
}

TEST_F(BuildingScreenTest, TheRentingBarFillsAndThePayoutBarCyclesFasterWithEachUpgrade) {
    Select(0);
    EXPECT_TRUE(screen->rentingParent->ActiveSelf());
    EXPECT_NEAR(screen->rentingSlider->Value(), 0.2f, 0.001f) << "a fifth full at the start";
    // Finding renters takes ten seconds. Stopping a thousandth short keeps the renting bar in view
    // while it is as good as full; the next second then brings on the payout bar.
    AdvanceWallClock(9.999);
    RunFrames(1);
    EXPECT_NEAR(screen->rentingSlider->Value(), 1.0f, 0.001f);
    PassWallClock(1);
    EXPECT_TRUE(screen->payoutBarParent->ActiveSelf());
    EXPECT_FALSE(screen->rentingParent->ActiveSelf());

    // Enough for both upgrades bought in the loop, so a refused purchase can't keep the stars at
    // 0.
    gems.SetValue(1000.0f);
    // The upgrades are bought at the end of the first pass, which is why the second one expects 2
    // stars.
    for (int stars : {0, 2}) {
        RunFrames(1);
        // Without stars a cycle lasts 5 seconds, with two stars 5 / 3, about 1.67.
        float seconds = 5.0f / static_cast<float>(stars + 1);
        // The bar shows how far scaled time is into the current cycle. At 7 seconds and no stars,
        // 7 / 5 is 1.4, so it stands at 0.4.
        float fill = std::fmod(engine::Time::ScaledTime() / seconds, 1.0f);
        EXPECT_NEAR(screen->payoutSlider->Value(), fill, 0.02f) << stars;
        // Leaves the payout state of the pass before, so that finding it again proves a new wrap.
        screen->anim->Play("Shown", 0, 0.0f);
        // One whole cycle at 60 frames a second and two frames more: 302 without stars, about 102
        // with two. Wherever the bar stood, it wraps at least once.
        RunFrames(static_cast<int>(seconds * 60.0f) + 2);
        EXPECT_TRUE(screen->anim->GetCurrentAnimatorStateInfo(0).IsName("Payout"))
            << "a wrap pays, stars " << stars;
        // On the second pass both upgrades are already owned and these presses buy nothing.
        Upgrade(0)->OnButtonPressed();
        Upgrade(1)->OnButtonPressed();
        EXPECT_EQ(Upgrade(1)->State(), BuildingUpgradeButton::ButtonState::Owned);
    }
}

TEST_F(BuildingScreenTest, AnUpgradeBoughtWithItsExactPriceRaisesTheRent) {
    Select(0);
    // Gets the ten seconds of finding renters over with, so the building earns.
    PassWallClock(10);
    BuildingUpgradeButton* garden = Upgrade(0);
    EXPECT_EQ(garden->displayCost->GetText(), "10");
    // The garden adds a tenth of the 250,000 base, which makes the 275,000 checked after the
    // purchase.
    EXPECT_EQ(garden->displayValueAddedPerHour->GetText(), "+$25000/HR");
    EXPECT_FALSE(garden->IsPurchaseable());
    EXPECT_TRUE(garden->cantAffordParent->ActiveSelf());
    gems.SetValue(10.0f);
    EXPECT_TRUE(garden->IsPurchaseable()) << "a balance equal to the price";
    garden->OnButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 0.0f);
    EXPECT_EQ(garden->State(), BuildingUpgradeButton::ButtonState::Owned);
    EXPECT_TRUE(garden->checkParent->ActiveSelf());
    EXPECT_FLOAT_EQ(Tile(0)->RentingTimer()->GetCurrentIdleIncomeValue(), 275000.0f);
    // The other two buildings keep their 250,000, so the total is 775,000: the upgrade counts for
    // its own tile and no other.
    EXPECT_FLOAT_EQ(world->TotalIdleIncome(), 275000.0f + 2 * 250000.0f);
    EXPECT_EQ(screen->payoutTextDisplay->GetText(), "$275K/HR");
    gems.SetValue(1000.0f);
    EXPECT_FALSE(garden->purchaseButton->ActiveSelf())
        << "an owned upgrade stays bought whatever the balance";
    EXPECT_FALSE(garden->cantAffordParent->ActiveSelf());
    // An owned upgrade must not be charged twice, although the balance would now cover its price
    // of 10.
    garden->OnButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 1000.0f);
}

TEST_F(BuildingScreenTest, TreeStylesAreBoughtOnceAndThenSelected) {
    using State = game::SelectableTreeButton::PaintState;
    // Chosen to cover the second style, which costs 50, but not the third at 500; 10 gems are left
    // after the purchase.
    gems.SetValue(60.0f);
    Select(0);
    EXPECT_EQ(treeButtons[0]->State(), State::Selected) << "the free style is the city's";
    EXPECT_EQ(treeButtons[1]->State(), State::Unowned);
    EXPECT_TRUE(treeButtons[1]->buyButtonCanAffordParent->ActiveSelf());
    EXPECT_FALSE(treeButtons[2]->buyButtonCanAffordParent->ActiveSelf()) << "500 gems are out of reach";
    treeButtons[1]->OnButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 10.0f);
    EXPECT_EQ(treeButtons[1]->State(), State::Selected);
    EXPECT_EQ(treeButtons[0]->State(), State::Owned);
    // Goes back to the free style: one style is selected at a time, and the bought one had pushed
    // this one back to Owned.
    treeButtons[0]->OnButtonPressed();
    EXPECT_EQ(treeButtons[0]->State(), State::Selected);
    EXPECT_FLOAT_EQ(gems.Value(), 10.0f) << "choosing an owned style is free";
    EXPECT_EQ(engine::Prefs::GetString("SelectedTree"), "Oak");
}

TEST_F(BuildingScreenTest, ChoosingAnOwnedPaintSavesTheTile) {
    Select(0);
    engine::GameObject* object = Child("Paint", screen->GetGameObject());
    // No paint is set on this button, so it stands for the building's default look, which needs no
    // purchase.
    auto* paint = object->AddComponent<game::SelectablePaintButton>();
    RunFrames(1);
    EXPECT_EQ(paint->State(), game::SelectablePaintButton::PaintState::Owned)
        << "no paint is the default look";
    // The tile was already saved while it was set up. Deleting that record proves that the one
    // read below was written by the press.
    engine::Prefs::DeleteKey("ConstructionTileLoad_0");
    paint->OnButtonPressed();
    // Status 3 is Completed, and the record names no paint because the default look was chosen.
    EXPECT_EQ(Record(0), R"({"blueprintID":"House","numberWorkers":1,"tileStatus":3})");
}

} // namespace
} // namespace construction_test
