#pragma once

#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"

namespace game {

/// The tutorial hand over the screens: it taps at a point, or drags from one point to another again and
/// again, with a text beside it. Runs on real time, so it also moves while the game is paused.
class TutorialCanvas : public engine::Behaviour {
public:
    /// Screen widths the dragging hand moves per real second.
    static constexpr float kDragSpeed = 0.15f;
    /// Real seconds the hand rests at the end of a drag.
    static constexpr float kDragRest = 0.5f;

    /// Scene data: the hand's animator (bools "Active", "ActiveNoClick"; trigger "Reset") and the text.
    engine::Ref<engine::Animator> handAnim;
    engine::Ref<engine::Text> tutorialText;

    /// True while the hand shows.
    bool TutorialActive() const { return tutorialActive; }
    /// The hand's screen point.
    engine::Vector2 HandPosition() const;

    /// Tap form: the hand on or off, optionally at a screen point, with a text.
    void SetCanvasSpaceTutorialStatus(bool status, std::optional<engine::Vector2> canvasPosition,
                                      const std::string& displayText);
    /// Tap form at a world point seen by the main camera.
    void SetWorldSpaceTutorialStatus(bool status, std::optional<engine::Vector3> worldSpacePosition,
                                     const std::string& displayText);
    /// Drag form between two screen points.
    void SetCanvasSpaceTutorialStatus(engine::Vector2 canvasPositionFrom, engine::Vector2 canvasPositionTo,
                                      const std::string& displayText);
    /// Drag form between two world points.
    void SetWorldSpaceTutorialStatus(engine::Vector3 worldSpacePositionFrom,
                                     engine::Vector3 worldSpacePositionTo, const std::string& displayText);

    static void Declare(engine::Declaration<TutorialCanvas>& d);

private:
    void StopDrag();
    void ShowText(const std::string& displayText);
    void MoveHand(engine::Vector2 point);
    engine::Routine Drag(engine::Vector2 from, engine::Vector2 to);

    bool tutorialActive = false;
    engine::RoutineHandle handMoveRoutine;
};

} // namespace game
