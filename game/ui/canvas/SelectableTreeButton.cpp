/*
 * Shows one tree style as buyable, owned or selected and passes presses on to
 * ConstructionWorldManager. Two separate inputs shape the look: RefreshState derives the state
 * from the active tree and the unlock flag, and GemsChanged compares the gem balance with the
 * cost. Tree changes and the unlock arrive as events that lead back to RefreshState, so the button
 * follows the manager rather than its own presses.
 */
#include "game/ui/canvas/SelectableTreeButton.h"

#include "game/construction/ConstructionWorldManager.h"
#include "game/control/CurrencyManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/canvas/CanvasSwitches.h"

namespace game {

void SelectableTreeButton::Declare(engine::Declaration<SelectableTreeButton>& d) {
    d.Field("Tree", &SelectableTreeButton::Tree);
    d.Field("selectButtonParent", &SelectableTreeButton::selectButtonParent);
    d.Field("selectedButtonParent", &SelectableTreeButton::selectedButtonParent);
    d.Field("buyButtonNoAffordParent", &SelectableTreeButton::buyButtonNoAffordParent);
    d.Field("buyButtonCanAffordParent", &SelectableTreeButton::buyButtonCanAffordParent);
    d.Field("buyButtonParent", &SelectableTreeButton::buyButtonParent);
    d.Field("displayImage", &SelectableTreeButton::displayImage);
    d.Field("displayText", &SelectableTreeButton::displayText);
    d.Field("costText", &SelectableTreeButton::costText);
    d.Operation("OnButtonPressed", &SelectableTreeButton::OnButtonPressed);
}

void SelectableTreeButton::Awake() {
    // Without a style the button keeps the owned look: RefreshState and GemsChanged return early,
    // and a press does nothing.
    if (!Tree) {
        SetState(PaintState::Owned);
        return;
    }
    SetLabel(displayText, Tree->DisplayName);
    SetLabel(costText, std::to_string(Tree->Cost));
    if (Tree->IsUnlocked()) {
        RefreshState();
    } else {
        // Only a style that is still locked listens for its unlock.
        SetState(PaintState::Unowned);
        Tree->OnUnlocked.Add(this, [this](ScriptableCustomTree*) { RefreshState(); });
    }
}

void SelectableTreeButton::Start() {
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        gems = currencies->Gems;
    }
    if (gems) {
        gems->ValueChanged.Add(this, [this](float value) { GemsChanged(value); });
        // If the button is enabled before Start runs, gems is still empty in OnEnable, so the
        // first price check is made here.
        GemsChanged(gems->Value());
    }
}

void SelectableTreeButton::OnEnable() {
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
        manager && treeChangedHandle == 0) {
        treeChangedHandle =
            manager->OnCustomTreeChanged.Add(this, [this](ScriptableCustomTree*) { RefreshState(); });
    }
    // Catches up with tree changes that were missed while OnDisable had the subscription removed.
    RefreshState();
    if (gems) {
        GemsChanged(gems->Value());
    }
}

void SelectableTreeButton::OnDisable() {
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
        manager && treeChangedHandle != 0) {
        manager->OnCustomTreeChanged.Remove(treeChangedHandle);
    }
    // Zero lets the next OnEnable subscribe again, even when the manager was gone here.
    treeChangedHandle = 0;
}

void SelectableTreeButton::RefreshState() {
    if (!Tree) {
        return;
    }
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    // The active tree is checked first, so it shows as selected whatever its unlock flag says.
    // Without a manager only the flag decides between owned and unowned.
    if (manager != nullptr && manager->ActiveTree.Get() == Tree.Get()) {
        SetState(PaintState::Selected);
    } else {
        SetState(Tree->IsUnlocked() ? PaintState::Owned : PaintState::Unowned);
    }
}

// Each state turns on one of the three looks and turns off the other two.
void SelectableTreeButton::SetState(PaintState newState) {
    state = newState;
    SetObjectActive(selectButtonParent, state == PaintState::Owned);
    SetObjectActive(selectedButtonParent, state == PaintState::Selected);
    SetObjectActive(buyButtonParent, state == PaintState::Unowned);
}

void SelectableTreeButton::GemsChanged(float value) {
    if (!Tree) {
        return;
    }
    // An exact balance is enough: at a cost of 50, 50 gems show the affordable cover and 49 the
    // other. The covers are set in every state, so they are already right when the buy look
    // appears.
    bool affordable = value >= static_cast<float>(Tree->Cost);
    SetObjectActive(buyButtonCanAffordParent, affordable);
    SetObjectActive(buyButtonNoAffordParent, !affordable);
}

void SelectableTreeButton::OnButtonPressed() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager == nullptr || !Tree) {
        return;
    }
    // A selected style ignores the press. The gem balance is not checked here, so TryBuyTree is
    // called whichever cover is showing. The state is not changed here either; it follows from the
    // events.
    if (state == PaintState::Owned) {
        manager->SetSelectedTree(Tree.Get());
    } else if (state == PaintState::Unowned) {
        manager->TryBuyTree(Tree.Get());
    }
}

} // namespace game
