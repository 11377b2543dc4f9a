#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The prompt box of the construction scene and the quest givers: text prompts queued and shown one at
/// a time at the top or the bottom of the screen, typed out, closed by a tap (a top one also by holding),
/// each with a task that completes when it closes.
class ConstructionModeTutorialDisplayCanvas : public UICanvasElement {
public:
    /// Editor-set: bools "TopActive" and "BottomActive".
    engine::Ref<engine::Animator> anim;
    /// Editor-set: the labels of the two panels.
    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> bottomText;
    /// Editor-set: the typing sound.
    engine::Ref<engine::AudioSource> textWrapper;

    /// Queues a prompt (top when isHigh); killLastTask first clears the box. The task completes with
    /// true when the prompt closes, or when the box is cleared while it shows.
    engine::Task<bool> EnqueueTextPrompt(const std::string& text, bool isHigh, bool hideCanvas,
                                         bool killLastTask);
    /// Fills and completes the prompt on screen, which closes next frame, and drops the queued ones.
    void ClearAll();
    /// A prompt is on screen.
    bool IsActive() const { return isActive; }
    /// The text shown so far.
    const std::string& ShownText() const { return shownText; }

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }
    void Update() override;

    static void Declare(engine::Declaration<ConstructionModeTutorialDisplayCanvas>& d);

private:
    struct TextAction {
        std::string text;
        bool isHigh = false;
        engine::TaskCompletionSource<bool> source;
        bool hideCanvas = false;
    };

    void ShowNext();
    void ClosePrompt();
    engine::Routine TextFillRoutine(std::string text, bool isHigh);
    void StopTyping();
    void SetVehicleBlocked(bool blocked);

    std::deque<TextAction> textActionQueue;
    std::optional<engine::TaskCompletionSource<bool>> currentTask;
    bool currentTaskCompleted = false;
    engine::RoutineHandle currentTextFillRoutine;
    std::string shownText;
    float heldTimer = 0.0f;
    bool isActive = false;
    bool instantFill = false;
    bool isTextFilled = false;
    bool isTopTask = false;
    bool typing = false;
};

} // namespace game
