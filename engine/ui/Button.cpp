/*
 * Sends pointer clicks and direct Press calls through one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    onClickBindings_.Invoke();
    onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

} // namespace engine
