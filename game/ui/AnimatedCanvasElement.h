#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// A screen that opens and closes through its animator's bool "Active": closing plays the exit clip,
/// whose end event switches the object off. Without an animator it switches at once.
class AnimatedCanvasElement : public UICanvasElement {
public:
    /// Editor-set: the screen's animator.
    engine::Ref<engine::Animator> anim;

    /// Object on, "Active" true.
    void Activate() override;
    /// "Active" false; the exit clip switches the object off (at the frame's end when opened in it).
    void Deactivate() override;
    /// The exit clip's end event: the object off.
    void OnExitAnimationCompleted();
    void LateUpdate() override;

    static void Declare(engine::Declaration<AnimatedCanvasElement>& d) {
        d.Inherit<UICanvasElement>();
        d.Field("anim", &AnimatedCanvasElement::anim);
        d.Operation("OnExitAnimationCompleted", &AnimatedCanvasElement::OnExitAnimationCompleted);
    }

private:
    int activatedFrame = -1;
    bool closedInOpeningFrame = false;
};

} // namespace game
