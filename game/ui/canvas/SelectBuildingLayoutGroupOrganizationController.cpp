/*
 * Sorts a page's blueprint cards by moving their transforms, and locks cards for the tutorial by
 * their place in the editor's list. OnEnable starts OrderCards, which waits, sorts a copy and then
 * applies the order to the siblings.
 */
#include "game/ui/canvas/SelectBuildingLayoutGroupOrganizationController.h"

#include <algorithm>
#include <tuple>

namespace game {

void SelectBuildingLayoutGroupOrganizationController::SetTutorialStatus(bool status) {
    // Starts at 1 to leave the first card alone; an empty list is skipped.
    for (std::size_t i = 1; i < allBlueprints.size(); ++i) {
        if (allBlueprints[i]) {
            allBlueprints[i]->SetTutorialLockStatus(status);
        }
    }
}

void SelectBuildingLayoutGroupOrganizationController::OnEnable() {
    StartRoutine(OrderCards());
}

engine::Routine SelectBuildingLayoutGroupOrganizationController::OrderCards() {
    engine::Ref<SelectBuildingLayoutGroupOrganizationController> self(this);
    // Every card refreshes its state on enable; order once they all have.
    co_await engine::WaitForEndOfFrame();
    // The object can be destroyed during the wait, so no member is used before this check.
    if (!self) {
        co_return;
    }
    using State = BuildingBlueprintButton::BlueprintState;
    // A copy: the editor's order stays, so the tutorial keeps its first card.
    std::vector<engine::Ref<BuildingBlueprintButton>> sorted;
    // Empty entries and cards without a blueprint are left out, because the key reads the
    // blueprint's cost.
    std::copy_if(allBlueprints.begin(), allBlueprints.end(), std::back_inserter(sorted),
                 [](const engine::Ref<BuildingBlueprintButton>& card) { return card && card->Blueprint; });
    // False sorts before true, so a ready card at 500 comes before a cooling one at 100, and that
    // before a locked one at 50. Equal keys keep the editor's order.
    auto key = [](const engine::Ref<BuildingBlueprintButton>& card) {
        return std::tuple(card->ThisBlueprintState() == State::Locked,
                          card->ThisBlueprintState() == State::Cooldown, card->Blueprint->NewBlueprintCost);
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    // Walks backwards because each card goes to the front: for A, B, C it moves C, then B, then A,
    // which leaves A first.
    for (auto card = sorted.rbegin(); card != sorted.rend(); ++card) {
        (*card)->GetGameObject().GetTransform().SetAsFirstSibling();
    }
}

} // namespace game
