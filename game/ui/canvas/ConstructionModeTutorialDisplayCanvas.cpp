/*
 * Shows queued text prompts one at a time. EnqueueTextPrompt stores a request, and ShowNext takes
 * the front one, starts TextFillRoutine and makes its source the current task. Update reads the
 * pointer: the first tap sets instantFill so the routine finishes the text, and the next calls
 * ClosePrompt, which restores the screen, completes the task and calls ShowNext again. While
 * currentTask holds a value ShowNext returns at once, so it must be reset before the next prompt
 * can appear.
 */
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/utility/MiscUtility.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

namespace {

// One character (or one whole rich-text tag) per step.
constexpr float kTypeStepSeconds = 0.025f;
// Holding a top prompt this long fills it, and as long again closes it.
constexpr float kTextHoldSeconds = 1.0f;

// A touch in its Ended or Canceled phase can still be listed, so it does not count; one finger
// still down is enough.
bool PointerHeld() {
    if (engine::Input::GetMouseButton(0)) {
        return true;
    }
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) {
            return true;
        }
    }
    return false;
}

void SetCurrencyBarShown(bool shown) {
    UICanvasManager* screens = UICanvasManager::Instance();
    if (CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr) {
        bar->GetGameObject().SetActive(shown);
    }
}

} // namespace

void ConstructionModeTutorialDisplayCanvas::Declare(
    engine::Declaration<ConstructionModeTutorialDisplayCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("anim", &ConstructionModeTutorialDisplayCanvas::anim);
    d.Field("topText", &ConstructionModeTutorialDisplayCanvas::topText);
    d.Field("bottomText", &ConstructionModeTutorialDisplayCanvas::bottomText);
    d.Field("textWrapper", &ConstructionModeTutorialDisplayCanvas::textWrapper);
}

// Clearing comes before the push, or the new prompt would be dropped too. ClearAll leaves
// currentTask set, so after clearing a visible prompt the new one waits for ClosePrompt; with an
// idle box it shows here.
engine::Task<bool> ConstructionModeTutorialDisplayCanvas::EnqueueTextPrompt(const std::string& text,
                                                                            bool isHigh, bool hideCanvas,
                                                                            bool killLastTask) {
    engine::TaskCompletionSource<bool> source;
    if (killLastTask) {
        ClearAll();
    }
    textActionQueue.push_back({text, isHigh, source, hideCanvas});
    if (!currentTask.has_value()) {
        ShowNext();
    }
    return source.GetTask();
}

void ConstructionModeTutorialDisplayCanvas::ClearAll() {
    // Sends the next Update to ClosePrompt instead of the fill branch.
    isTextFilled = true;
    // Emptied first: whoever awaits the prompt on screen may queue the next one at once.
    textActionQueue.clear();
    if (currentTask.has_value() && !currentTaskCompleted) {
        // Set before completing, so a ClearAll called from the awaiting code cannot complete the
        // same task twice.
        currentTaskCompleted = true;
        engine::TaskCompletionSource<bool> source = *currentTask;
        source.TrySetResult(true);
    }
}

void ConstructionModeTutorialDisplayCanvas::ShowNext() {
    if (currentTask.has_value() || textActionQueue.empty()) {
        return;
    }
    TextAction action = std::move(textActionQueue.front());
    textActionQueue.pop_front();
    StopTyping();
    heldTimer = 0.0f;
    isActive = true;
    // Set before the start: should an empty text finish inside StartRoutine, the routine's own
    // reset of this flag must come last.
    typing = true;
    currentTextFillRoutine = StartRoutine(TextFillRoutine(action.text, action.isHigh));
    if (anim) {
        anim->SetBool("TopActive", action.isHigh);
        anim->SetBool("BottomActive", !action.isHigh);
    }
    currentTask = action.source;
    currentTaskCompleted = false;
    isTopTask = action.isHigh;
    // Only bottom prompts block the vehicle; a top one leaves the player driving.
    if (!action.isHigh) {
        if (PlayerVehicleMovementController* player = PlayerController::CurrentMovement()) {
            player->AddMovementBlocker(this, false);
        }
    }
    SetCurrencyBarShown(false);
    if (action.hideCanvas) {
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            screens->HideAllCanvas(this);
        }
    }
}

// The text is taken by value because the coroutine outlives ShowNext, whose local action holds the
// original.
engine::Routine ConstructionModeTutorialDisplayCanvas::TextFillRoutine(std::string text, bool isHigh) {
    engine::Ref<ConstructionModeTutorialDisplayCanvas> self(this);
    instantFill = false;
    isTextFilled = false;
    shownText.clear();
    engine::Ref<engine::Text> label = isHigh ? topText : bottomText;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A tag is added whole so the label never shows half of one: "<b>Hi</b>" takes four steps,
        // "<b>", "H", "i" and "</b>". Without a closing '>' the rest of the text goes in as one
        // step, and a '<' at the very end counts as a plain character.
        if (text[i] == '<' && i + 1 < text.size()) {
            std::size_t close = text.find('>', i);
            std::size_t last = close == std::string::npos ? text.size() - 1 : close;
            shownText.append(text, i, last - i + 1);
            i = last;
        } else {
            shownText.push_back(text[i]);
        }
        if (textWrapper) {
            textWrapper->Play();
        }
        if (label) {
            label->SetText(shownText);
        }
        // instantFill is read after each step, so a tap takes effect once the pending wait ends;
        // the remaining characters then follow without a pause.
        if (!instantFill) {
            co_await engine::WaitForSeconds(kTypeStepSeconds);
            if (!self) {
                co_return;
            }
        }
    }
    typing = false;
    isTextFilled = true;
}

void ConstructionModeTutorialDisplayCanvas::StopTyping() {
    if (typing) {
        StopRoutine(currentTextFillRoutine);
        typing = false;
    }
}

void ConstructionModeTutorialDisplayCanvas::Update() {
    if (!isActive) {
        return;
    }
    // Bottom prompts never add to heldTimer, which ShowNext zeroed, so holding cannot close them.
    // Letting go of a top prompt starts its count over.
    if (isTopTask) {
        if (PointerHeld()) {
            heldTimer += engine::Time::DeltaTime();
        } else {
            heldTimer = 0.0f;
        }
    }
    // True after ClearAll, which lets the prompt close without any input.
    bool completedElsewhere = currentTaskCompleted;
    if (!MiscUtility::PointerWentDown() && heldTimer <= kTextHoldSeconds && !completedElsewhere) {
        return;
    }
    if (isTextFilled) {
        ClosePrompt();
    } else {
        heldTimer = 0.0f;
        instantFill = true;
    }
}

void ConstructionModeTutorialDisplayCanvas::ClosePrompt() {
    StopTyping();
    if (anim) {
        anim->SetBool("TopActive", false);
        anim->SetBool("BottomActive", false);
    }
    isActive = false;
    instantFill = false;
    isTextFilled = false;
    SetCurrencyBarShown(true);
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->RevertCanvasHide();
    }
    // Still current while it completes: a prompt queued from its completion waits for the steps below.
    if (currentTask.has_value() && !currentTaskCompleted) {
        currentTaskCompleted = true;
        engine::TaskCompletionSource<bool> finished = *currentTask;
        finished.TrySetResult(true);
    }
    currentTask.reset();
    // Must precede ShowNext: a following bottom prompt adds a blocker under the same owner, which
    // a later removal would take away.
    if (PlayerVehicleMovementController* player = PlayerController::CurrentMovement()) {
        player->RemoveMovementBlocker(this);
    }
    ShowNext();
}

} // namespace game
