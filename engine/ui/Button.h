#pragma once

#include "engine/core/Event.h"
#include "engine/serialization/Binding.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that runs its click bindings, then its run-time listeners, when clicked while interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    /// The editor-set calls of a click, run in order before the listeners.
    BindingList& ClickBindings() { return onClickBindings_; }
    /// Run-time listeners of a click, run in subscription order.
    Event<>& OnClick() { return onClick_; }
    /// Clicks the button as the pointer would: nothing unless it is interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;

    static void Declare(Declaration<Button>& d) {
        d.Inherit<Selectable>();
        d.Field("onClick", &Button::onClickBindings_);
    }

private:
    BindingList onClickBindings_;
    Event<> onClick_;
};

} // namespace engine
