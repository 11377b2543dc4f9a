#include "game/ui/AnimatedCanvasElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void AnimatedCanvasElement::Activate() {
    SwitchOn();
    activatedFrame = engine::Time::FrameCount();
    if (anim) {
        anim->SetBool("Active", true);
    }
}

void AnimatedCanvasElement::Deactivate() {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (anim && anim->GetGameObject().ActiveInHierarchy()) {
        anim->SetBool("Active", false);
        closedInOpeningFrame = activatedFrame == engine::Time::FrameCount();
    } else {
        SwitchOff();
    }
}

void AnimatedCanvasElement::LateUpdate() {
    // Opened and closed within one frame, the animator may never see "Active" go true: its exit clip
    // would not play again and the screen would stay on for good. Still closed at the frame's end, it
    // goes off at once.
    if (closedInOpeningFrame && anim && !anim->GetBool("Active")) {
        SwitchOff();
    }
    closedInOpeningFrame = false;
}

void AnimatedCanvasElement::OnExitAnimationCompleted() {
    SwitchOff();
}

} // namespace game
