/*
 * Plays the sequence after a level win in steps driven by events. OnLevelWin calls
 * ActivateDisplay, which clears the walls and starts the animation; the animation then calls
 * TriggerNext for the wall pieces and OnAnimationCompleted to reload. The build position is
 * carried between those calls in unlockOn.
 */
#include "game/gameplay/ZoneUnlockDisplay.h"

#include "engine/core/GameObject.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"

namespace game {

void ZoneUnlockDisplay::Declare(engine::Declaration<ZoneUnlockDisplay>& d) {
    d.Field("anim", &ZoneUnlockDisplay::anim);
    d.Field("allWalls", &ZoneUnlockDisplay::allWalls);
    d.Field("displayText", &ZoneUnlockDisplay::displayText);
    d.Operation("ActivateDisplay", &ZoneUnlockDisplay::ActivateDisplay);
    d.Operation("TriggerNext", &ZoneUnlockDisplay::TriggerNext);
    d.Operation("OnAnimationCompleted", &ZoneUnlockDisplay::OnAnimationCompleted);
}

// The level is counted from 0: levels 0 and 1 both give "Day 3", level 2 gives "Day 4".
std::string ZoneUnlockDisplay::CaptionForLevel(int level) {
    // Days are counted from 1; level 1 is never played, so day 2 never comes.
    const int nextLevel = level + 1 == 1 ? 2 : level + 1;
    return "Unlocked<br>Day " + std::to_string(nextLevel + 1);
}

void ZoneUnlockDisplay::Start() {
    if (GameManager* gameManager = GameManager::Instance()) {
        levelWinHandle = gameManager->OnLevelWin.Add(this, [this] { ActivateDisplay(); });
    }
    if (engine::Text* caption = displayText.Get()) {
        caption->SetText(CaptionForLevel(GameManager::LevelOnCurrent()));
    }
}

void ZoneUnlockDisplay::OnDestroy() {
    StopListening();
}

void ZoneUnlockDisplay::StopListening() {
    // A handle of 0 means not subscribed, so the call from OnDestroy after the display was shown
    // removes nothing twice.
    if (GameManager* gameManager = GameManager::Instance(); gameManager != nullptr && levelWinHandle != 0) {
        gameManager->OnLevelWin.Remove(levelWinHandle);
    }
    levelWinHandle = 0;
}

void ZoneUnlockDisplay::ActivateDisplay() {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Unlock");
    }
    unlockOn = 0;
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->HideScreens();
    }
    // From here a further win event cannot restart the display and hide walls already built.
    StopListening();
    for (const engine::Ref<engine::Animator>& wall : allWalls) {
        if (engine::Animator* piece = wall.Get()) {
            piece->GetGameObject().SetActive(false);
        }
    }
}

void ZoneUnlockDisplay::TriggerNext() {
    // With pieces A, missing, C: the first call builds A and sets unlockOn to 1, the second skips
    // the gap, builds C and sets 3, and a third builds nothing.
    for (std::size_t i = static_cast<std::size_t>(unlockOn); i < allWalls.size(); ++i) {
        engine::Animator* piece = allWalls[i].Get();
        if (piece == nullptr) {
            continue;
        }
        piece->GetGameObject().SetActive(true);
        piece->SetEnabled(true);
        piece->GetTransform().SetLocalScale(engine::Vector3());
        piece->SetTrigger("Build");
        unlockOn = static_cast<int>(i) + 1;
        return;
    }
    unlockOn = static_cast<int>(allWalls.size());
}

void ZoneUnlockDisplay::OnAnimationCompleted() {
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ReloadGame();
    }
}

} // namespace game
