#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that runs its click listeners when clicked while interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    /// Listeners of a click, run in subscription order.
    Event<>& OnClick() { return onClick_; }
    /// Clicks the button as the pointer would: nothing unless it is interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;

private:
    Event<> onClick_;
};

} // namespace engine
