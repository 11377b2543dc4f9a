/*
 * Drives the tutorial hand and its text in two forms: a tap at one point and a repeating drag
 * between two. World-space calls convert their points once through the main camera and forward to
 * the screen-space ones, so the hand does not track a camera that moves later. Both forms stop a
 * running drag first, since only one routine handle is kept.
 */
#include "game/ui/TutorialCanvas.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenSupport.h"

namespace game {

namespace {

// Squared pixel distance under which the dragging hand has arrived.
constexpr float kArrived = 1e-10f;

// Drops the depth of the projected point. Without a main camera the result is a default point.
engine::Vector2 ToScreen(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return {};
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(world);
    return {point.x, point.y};
}

} // namespace

void TutorialCanvas::Declare(engine::Declaration<TutorialCanvas>& d) {
    d.Field("handAnim", &TutorialCanvas::handAnim);
    d.Field("tutorialText", &TutorialCanvas::tutorialText);
}

engine::Vector2 TutorialCanvas::HandPosition() const {
    return ScreenSupport::ScreenPointOf(handAnim.Get());
}

void TutorialCanvas::MoveHand(engine::Vector2 point) {
    if (handAnim) {
        if (engine::RectTransform* rect = handAnim->GetComponent<engine::RectTransform>()) {
            rect->SetScreenPosition(point);
        }
    }
}

// An empty string hides the label instead of showing a blank one.
void TutorialCanvas::ShowText(const std::string& displayText) {
    if (!tutorialText) {
        return;
    }
    tutorialText->GetGameObject().SetActive(!displayText.empty());
    if (!displayText.empty()) {
        tutorialText->SetText(displayText);
    }
}

void TutorialCanvas::StopDrag() {
    if (handMoveRoutine) {
        StopRoutine(handMoveRoutine);
        handMoveRoutine = {};
    }
}

void TutorialCanvas::SetCanvasSpaceTutorialStatus(bool status, std::optional<engine::Vector2> canvasPosition,
                                                  const std::string& displayText) {
    // A drag left running would go on moving the hand and raising "ActiveNoClick" over the new
    // state.
    StopDrag();
    tutorialActive = status;
    // Switching off ignores the position and the text: both hand bools go down and the label is
    // hidden.
    if (!status) {
        ScreenSupport::SetBool(handAnim, "Active", false);
        ScreenSupport::SetBool(handAnim, "ActiveNoClick", false);
        if (tutorialText) {
            tutorialText->GetGameObject().SetActive(false);
        }
        return;
    }
    // Without a position the hand taps where it already is.
    if (canvasPosition) {
        MoveHand(*canvasPosition);
    }
    ScreenSupport::SetBool(handAnim, "Active", true);
    ScreenSupport::SetBool(handAnim, "ActiveNoClick", false);
    ScreenSupport::SetTrigger(handAnim, "Reset");
    ShowText(displayText);
}

void TutorialCanvas::SetWorldSpaceTutorialStatus(bool status,
                                                 std::optional<engine::Vector3> worldSpacePosition,
                                                 const std::string& displayText) {
    std::optional<engine::Vector2> point;
    if (worldSpacePosition) {
        point = ToScreen(*worldSpacePosition);
    }
    SetCanvasSpaceTutorialStatus(status, point, displayText);
}

void TutorialCanvas::SetCanvasSpaceTutorialStatus(engine::Vector2 canvasPositionFrom,
                                                  engine::Vector2 canvasPositionTo,
                                                  const std::string& displayText) {
    StopDrag();
    tutorialActive = true;
    handMoveRoutine = StartRoutine(Drag(canvasPositionFrom, canvasPositionTo));
    ShowText(displayText);
}

void TutorialCanvas::SetWorldSpaceTutorialStatus(engine::Vector3 worldSpacePositionFrom,
                                                 engine::Vector3 worldSpacePositionTo,
                                                 const std::string& displayText) {
    SetCanvasSpaceTutorialStatus(ToScreen(worldSpacePositionFrom), ToScreen(worldSpacePositionTo),
                                 displayText);
}

// Repeats the drag until StopDrag ends the routine or the canvas is gone. The canvas may be
// destroyed during a wait, so self is tested after each one before members are touched: inside the
// loop after a frame, and by the outer condition after the rest.
engine::Routine TutorialCanvas::Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::Ref<TutorialCanvas> self(this);
    while (self) {
        engine::Vector2 point = from;
        ScreenSupport::SetBool(handAnim, "ActiveNoClick", true);
        ScreenSupport::SetTrigger(handAnim, "Reset");
        MoveHand(point);
        // The limit is on the squared distance, so it means about 0.00001 pixels. When both points
        // coincide, the movement is skipped and only the rest remains.
        while ((to - point).SqrMagnitude() >= kArrived) {
            // Scaling by the width keeps the pace alike on all resolutions: at 1000 pixels wide
            // the hand covers 0.15 * 1000 = 150 pixels a second, or 3 in a frame of 0.02 seconds.
            const float step =
                kDragSpeed * static_cast<float>(engine::Screen::Width()) * engine::Time::UnscaledDeltaTime();
            point = engine::Vector2::MoveTowards(point, to, step);
            MoveHand(point);
            co_await engine::WaitForEndOfFrame();
            if (!self) {
                co_return;
            }
        }
        // Lowered for the rest; the next pass raises it again and puts the hand back at the start.
        ScreenSupport::SetBool(handAnim, "ActiveNoClick", false);
        co_await engine::WaitForSecondsRealtime(kDragRest);
    }
}

} // namespace game
