/*
 * Fills the blueprint announcement and hands over to the day panel when it ends. Initialize only
 * writes the picture, labels and stars; opening the screen is a separate step. When the exit
 * animation finishes, the screen is closed through the screen registry, and the task panel then
 * gets its badge and warning refreshed.
 */
#include "game/ui/UnlockBlueprintCanvas.h"

#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

// Decimals of the income label.
constexpr int kIncomeDecimals = 2;

} // namespace

void UnlockBlueprintCanvas::Declare(engine::Declaration<UnlockBlueprintCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("bpDisplayImage", &UnlockBlueprintCanvas::bpDisplayImage);
    d.Field("displayNameText", &UnlockBlueprintCanvas::displayNameText);
    d.Field("valuePerHourText", &UnlockBlueprintCanvas::valuePerHourText);
    d.Field("allStars", &UnlockBlueprintCanvas::allStars);
    d.Operation("OnExitAnimationCompleted", &UnlockBlueprintCanvas::OnExitAnimationCompleted);
}

void UnlockBlueprintCanvas::Initialize(ScriptableBlueprint* blueprint) {
    // Without a blueprint the contents of the previous announcement stay as they are.
    if (blueprint == nullptr) {
        return;
    }
    if (bpDisplayImage) {
        bpDisplayImage->SetSprite(blueprint->DisplaySpriteHighQuality);
    }
    const bool gold = blueprint->ThisBlueprintType == ScriptableBlueprint::BlueprintType::Gold;
    if (valuePerHourText) {
        // A gold blueprint shows a fixed title in place of an hourly income.
        valuePerHourText->SetText(gold ? "SPECIAL BUILDING"
                                       : "<sprite=2>" +
                                             MoneyConverter::ReturnIdleMoneyString(
                                                 blueprint->IdleIncomeValue, kIncomeDecimals, "", false) +
                                             "/hr");
    }
    for (int i = 0; i < static_cast<int>(allStars.size()); ++i) {
        if (allStars[i]) {
            // Stars are switched off as well as on, because the same objects serve each
            // announcement. With three star objects and NumberStars at 2, indices 0 and 1 light up
            // and index 2 goes dark; gold lights them all.
            allStars[i]->SetActive(gold || i < blueprint->NumberStars);
        }
    }
    if (displayNameText) {
        displayNameText->SetText(blueprint->BuildingName);
    }
}

void UnlockBlueprintCanvas::OnExitAnimationCompleted() {
    UICanvasManager* screens = UICanvasManager::Instance();
    if (screens == nullptr) {
        // With no registry there is no open stack to update and no panel to reach, so the screen
        // just switches itself off.
        SwitchOff();
        return;
    }
    screens->DeactivateCanvas<UnlockBlueprintCanvas>();
    if (WorldTaskCanvas* panel = screens->GetCanvasOfType<WorldTaskCanvas>()) {
        panel->ActivateNewBlueprint("New<br>Blueprint", false);
        panel->UpdateBlueprintWarning();
    }
}

} // namespace game
