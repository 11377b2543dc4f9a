/*
 * Builds the scene that the blueprint tests share and offers short ways to find blueprints and
 * cards and to select tiles. The constructor first completes the blueprint list, then the gem
 * currency and the tiles, and last fills the screens, since each stage uses objects of the one
 * before. The fixture owns the blueprints, the gems and the hand template, while the scene refers
 * to them by pointer. Labels and part objects are made by hand here because the tests read them
 * directly.
 */
#include "tests/game/construction/BlueprintBuildFixture.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/math/AnimationCurve.h"
#include "game/control/CurrencyManager.h"
#include "game/ui/NotEnoughGemsHand.h"

namespace construction_test {

namespace {

engine::Text* Label(const std::string& name, engine::GameObject& parent) {
    return Child(name, parent)->AddComponent<engine::Text>();
}

// Gives the screen an animator with the construction screen's controller, whose exit clip a
// closing screen plays out. Tests therefore have to run frames before such a screen is really off.
void Animate(game::AnimatedCanvasElement& screen) {
    auto* animator = screen.GetGameObject().AddComponent<engine::Animator>();
    animator->SetController(engine::LoadAnimatorController("animators/ConstructionScreen"));
    screen.anim = animator;
}

} // namespace

BlueprintBuildFixture::BlueprintBuildFixture() {
    // These three join the blueprints that the base fixture already made. They share its building
    // and site templates, so they differ only in id and in the price and name set below.
    for (const char* id : {"Villa", "Hut", "Cabin"}) {
        auto blueprint = std::make_unique<ScriptableBlueprint>();
        blueprint->BuildingID = id;
        blueprint->BuildTimer = 600;
        blueprint->IdleIncomeValue = 250000.0f;
        blueprint->BuildingPrefab = buildingTemplate.get();
        blueprint->ConstructionObject = siteTemplate.get();
        blueprints.push_back(std::move(blueprint));
    }
    // Print returns null for an unknown id and the result is used unchecked, so each id here must
    // already be in the list. That is why the three new blueprints are added first.
    for (auto [id, cost] : {std::pair{"House", 30}, std::pair{"Shop", 15}, std::pair{"Plant", 0},
                            std::pair{"Villa", 40}, std::pair{"Hut", 20}, std::pair{"Cabin", 10}}) {
        ScriptableBlueprint* blueprint = Print(id);
        blueprint->NewBlueprintCost = cost;
        blueprint->CooldownTimer = 1000;
        blueprint->BuildingName = id;
    }
    // The level has to pass this value: at 4 the Plant is still locked, at 5 it is unlocked.
    Print("Plant")->ForceUnlockLevel = 4;

    gems.SaveString = "Gems";
    // The currency manager and its gems are in place before the tiles and screens are built.
    engine::GameObject* currencies = engine::GameObject::Create("Currencies");
    currencies->AddComponent<game::CurrencyManager>()->Gems = &gems;
    // Tiles are numbered in the order of these entries: the first makes tiles 0 to 2, the second
    // makes tile 3 with the Plant preset.
    Build({{ZoneState::CleanedConstruction, 3},
           {ZoneState::CleanedConstruction, 1, ScriptableBlueprint::BlueprintType::Gold, Print("Plant")}});
    // Both keys lie on the line where cost equals seconds, and their tangents are 1, so the curve
    // is straight between them: 600 seconds left cost 600.
    world->CostCurve = engine::AnimationCurve(
        {engine::Keyframe(0.0f, 0.0f, 1.0f, 1.0f), engine::Keyframe(100000.0f, 100000.0f, 1.0f, 1.0f)});

    // Kept in a member because the bar is handed a plain pointer to it and may make a hand at any
    // time during a test.
    handTemplate = std::make_unique<engine::Template>(
        "templates/TestHand",
        engine::Json::parse(R"({"name": "Hand", "components": [{"type": "NotEnoughGemsHand"}]})"));
    engine::GameObject* barObject = engine::GameObject::Create("Bar");
    bar = barObject->AddComponent<game::CurrencyCanvas>();
    bar->noGemsPrefab = handTemplate.get();
    screens->currencyCanvas = bar;

    choice = screens->GetCanvasOfType<game::SelectBlueprintConstructionCanvas>();
    Animate(*choice);
    engine::GameObject* pageObject = Child("Residential Page", choice->GetGameObject());
    page = pageObject->AddComponent<game::SelectBuildingLayoutGroupOrganizationController>();
    // The order matters: the first card, House, is the one the tutorial leaves free, and its price
    // is deliberately not the lowest on the page.
    for (const char* id : {"House", "Villa", "Hut", "Cabin"}) {
        page->allBlueprints.emplace_back(AddCard(Print(id)));
    }

    gold = screens->GetCanvasOfType<game::GoldprintActivationCanvas>();
    engine::GameObject& goldObject = gold->GetGameObject();
    gold->displayName = Label("Name", goldObject);
    gold->foundOnDay = Label("Found", goldObject);
    gold->lockedButtonParent = Child("Locked", goldObject);
    gold->unlockedButtonParent = Child("Unlocked", goldObject);
    gold->allTutorialDetails.push_back({Print("Plant"), "Power for the city"});

    progress = screens->GetCanvasOfType<game::ConstructionActiveCanvas>();
    Animate(*progress);
    engine::GameObject& panel = progress->GetGameObject();
    progress->grayOutWorkerButtonParent = Child("Worker Grey", panel);
    progress->grayOutFinishNowButtonParent = Child("Finish Grey", panel);
    progress->numberWorkerParent = Child("Workers", panel);
    progress->maxWorkersParent = Child("All Workers", panel, false);
    progress->workerButtonImage = Child("Worker Button", panel)->AddComponent<engine::Image>();
    progress->costPerWorkerText = Label("Worker Price", panel);
    progress->costFinishNowText = Label("Finish Price", panel);
    progress->numberWorkerText = Label("Worker Count", panel);
    progress->timerText = Label("Time", panel);
    progress->tutorialHandAnimator = Child("Hand", panel, false);
    progress->exitButton = Child("Exit", panel);
}

// Makes a card under the page's object with its image, labels and part objects. It does not enter
// the card in the page's list; the constructor does that for its four. A card made by a test, such
// as the Shop's, is therefore not found by Card and has to be kept by the caller. The page must
// exist before the first call.
game::BuildingBlueprintButton* BlueprintBuildFixture::AddCard(ScriptableBlueprint* blueprint) {
    engine::GameObject* object = Child("Card " + blueprint->BuildingID, page->GetGameObject());
    auto* card = object->AddComponent<game::BuildingBlueprintButton>();
    card->Blueprint = blueprint;
    card->allDisplayImages.emplace_back(object->AddComponent<engine::Image>());
    card->buildingCooldownText = Label("Cooldown", *object);
    card->buildingCostText = Label("Cost", *object);
    // Pointers to members let one loop give each part its own object, so a test can tell which
    // part was switched on.
    engine::Ref<engine::GameObject> game::BuildingBlueprintButton::*parts[] = {
        &game::BuildingBlueprintButton::newObjectParent,
        &game::BuildingBlueprintButton::timerParent,
        &game::BuildingBlueprintButton::lockedParent,
        &game::BuildingBlueprintButton::purchaseableButtonParent,
        &game::BuildingBlueprintButton::findItemParent,
        &game::BuildingBlueprintButton::residentialOnlyParent,
        &game::BuildingBlueprintButton::commercialOnlyParent};
    for (auto part : parts) {
        card->*part = Child("Part", *object);
    }
    return card;
}

// Searches by id and returns null when there is none. The blueprint still belongs to the list, so
// callers must not delete it.
ScriptableBlueprint* BlueprintBuildFixture::Print(const std::string& id) const {
    for (const auto& blueprint : blueprints) {
        if (blueprint->BuildingID == id) {
            return blueprint.get();
        }
    }
    return nullptr;
}

// Looks through the page's own list, which keeps the editor's order, and not through the child
// objects, which the page sorts again.
game::BuildingBlueprintButton* BlueprintBuildFixture::Card(const std::string& id) const {
    for (const auto& card : page->allBlueprints) {
        if (card->Blueprint->BuildingID == id) {
            return card.Get();
        }
    }
    return nullptr;
}

// Raises the pad trigger's event directly, so the vehicle needn't drive there. No frame runs here;
// callers run some when a screen has to settle first.
void BlueprintBuildFixture::Select(int n) {
    Tile(n)->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
}

// Counts the hands below the bar's object, which is where the bar puts each one it shows.
int BlueprintBuildFixture::NoGemsHands() const {
    return static_cast<int>(
        bar->GetGameObject().GetComponentsInChildren<game::NotEnoughGemsHand>(true).size());
}

} // namespace construction_test
