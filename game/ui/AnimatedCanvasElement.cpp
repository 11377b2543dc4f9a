#include "game/ui/AnimatedCanvasElement.h"

#include "engine/core/GameObject.h"

namespace game {

void AnimatedCanvasElement::Activate() {
    SwitchOn();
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
    } else {
        SwitchOff();
    }
}

void AnimatedCanvasElement::OnExitAnimationCompleted() {
    SwitchOff();
}

} // namespace game
