/*
 * Implements plain opening and closing by toggling the screen's own game object.
 */
#include "game/ui/UICanvasElement.h"

#include "engine/core/GameObject.h"

namespace game {

void UICanvasElement::SwitchOn() {
    GetGameObject().SetActive(true);
}

void UICanvasElement::SwitchOff() {
    GetGameObject().SetActive(false);
}

} // namespace game
