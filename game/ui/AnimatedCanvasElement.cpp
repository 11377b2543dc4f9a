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
    // Opened and closed within one frame, the animator may never see "Active" go true: its exit clip
    // would not play again and the screen would stay on for good.
    if (anim && anim->GetGameObject().ActiveInHierarchy() && activatedFrame != engine::Time::FrameCount()) {
        anim->SetBool("Active", false);
    } else {
        if (anim) {
            anim->SetBool("Active", false);
        }
        SwitchOff();
    }
}

void AnimatedCanvasElement::OnExitAnimationCompleted() {
    SwitchOff();
}

} // namespace game
