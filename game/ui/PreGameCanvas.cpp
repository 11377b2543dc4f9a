/*
 * Turns the current level number into a city label and two day markers, and opens and closes the
 * screen that carries them. Initialize sets the two world pictures and Activate switches the
 * screen on; both end in ShowDays, which reads the level afresh. Closing takes two steps:
 * Deactivate only clears "Active", and OnExitAnimationCompleted, called at the end of the closing
 * clip, switches the screen off and turns to the day panel.
 */
#include "game/ui/PreGameCanvas.h"

#include <algorithm>

#include "game/control/GameManager.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"

namespace game {

void PreGameCanvas::Declare(engine::Declaration<PreGameCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("anim", &PreGameCanvas::anim);
    d.Field("day1Animator", &PreGameCanvas::day1Animator);
    d.Field("day2Animator", &PreGameCanvas::day2Animator);
    d.Field("dayOnImage", &PreGameCanvas::dayOnImage);
    d.Field("dayNextImage", &PreGameCanvas::dayNextImage);
    d.Field("cityDisplayText", &PreGameCanvas::cityDisplayText);
    d.Field("progressionDisplayParent", &PreGameCanvas::progressionDisplayParent);
    d.Operation("OnExitAnimationCompleted", &PreGameCanvas::OnExitAnimationCompleted);
}

void PreGameCanvas::Activate() {
    SwitchOn();
    ScreenSupport::SetBool(anim, "Active", true);
    GameManager* gameManager = GameManager::Instance();
    const bool construction = gameManager != nullptr && gameManager->IsConstructionZone;
    if (progressionDisplayParent) {
        progressionDisplayParent->SetActive(GameManager::LevelOnCurrent() != 0 && !construction);
    }
    // The level's objectives set the screen up while it is still off, when its markers take no values.
    ShowDays();
}

void PreGameCanvas::Initialize(std::shared_ptr<const engine::Sprite> dayOnSprite,
                               std::shared_ptr<const engine::Sprite> dayNextSprite) {
    if (dayOnImage) {
        dayOnImage->SetSprite(std::move(dayOnSprite));
    }
    if (dayNextImage) {
        dayNextImage->SetSprite(std::move(dayNextSprite));
    }
    ShowDays();
}

// From level 1 up, an even level is the first day of a city and the odd one after it the second.
// Level 2 gives city 2 / 2 + 1 = 2 with day 1 active; level 3 gives 3 / 2 + 1 = 2 with day 1 past
// and day 2 active. Level 1 gives city 1 with day 2 active, and level 0 is raised to 1 and shows
// the same.
void PreGameCanvas::ShowDays() {
    const int day = std::max(GameManager::LevelOnCurrent(), 1);
    const bool firstDay = day % 2 == 0;
    ScreenSupport::SetBool(day1Animator, "Active", firstDay);
    ScreenSupport::SetBool(day1Animator, "Past", !firstDay);
    ScreenSupport::SetBool(day2Animator, "Active", !firstDay);
    if (cityDisplayText) {
        cityDisplayText->SetText("City " + std::to_string(day / 2 + 1));
    }
}

void PreGameCanvas::Deactivate() {
    ScreenSupport::SetBool(anim, "Active", false);
}

void PreGameCanvas::OnExitAnimationCompleted() {
    SwitchOff();
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        if (WorldTaskCanvas* panel = screens->GetCanvasOfType<WorldTaskCanvas>()) {
            panel->ActivateNewBlueprint("Building<br>Available", true);
        }
    }
}

} // namespace game
