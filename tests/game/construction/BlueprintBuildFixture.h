#pragma once

#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionAnimationZone.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/canvas/BuildingBlueprintButton.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"
#include "game/ui/canvas/SelectBuildingLayoutGroupOrganizationController.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {

/// The construction scene with gems, the currency bar's not-enough-gems hand, a cost curve worth one gem
/// per remaining second, and the building screens filled: a residential page of four blueprint cards
/// (House 30, Villa 40, Hut 20, Cabin 10 gems, in that editor order), the gold tile screen and the
/// progress screen with their labels. The blueprint and progress screens leave through the screen
/// animator's exit clip. Tiles 0 to 2 are residential, tile 3 a gold tile of the Plant.
class BlueprintBuildFixture : public ConstructionFixture {
protected:
    BlueprintBuildFixture();

    /// The blueprint with the id.
    ScriptableBlueprint* Print(const std::string& id) const;
    /// The card of the blueprint.
    game::BuildingBlueprintButton* Card(const std::string& id) const;
    /// Selects tile n from its pad.
    void Select(int n);
    /// The object of a card or screen part is on.
    static bool On(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    /// The label's text.
    static std::string Text(const engine::Ref<engine::Text>& label) { return label->GetText(); }
    /// Not-enough-gems hands shown so far.
    int NoGemsHands() const;
    /// A card of the blueprint on the residential page, after the editor's four.
    game::BuildingBlueprintButton* AddCard(ScriptableBlueprint* blueprint);

    std::unique_ptr<engine::Template> handTemplate;
    game::ScriptableCurrency gems;
    game::CurrencyCanvas* bar = nullptr;
    game::SelectBlueprintConstructionCanvas* choice = nullptr;
    game::SelectBuildingLayoutGroupOrganizationController* page = nullptr;
    game::GoldprintActivationCanvas* gold = nullptr;
    game::ConstructionActiveCanvas* progress = nullptr;
};

} // namespace construction_test
