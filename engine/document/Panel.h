#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/document/VisualElement.h"
#include "engine/math/Vector2.h"

namespace engine::document {

/// The root element of a document and what runs it: the flex column layout, picking, pointer clicks,
/// the scheduler and geometry events. Layout units are screen pixels divided by the scale; the panel
/// covers the whole screen, origin at the top left.
class Panel {
public:
    Panel();

    /// The root element (covers the panel).
    VisualElement& Root() { return *root_; }
    /// Screen pixels per layout unit (1 by default).
    float Scale() const { return scale_; }
    /// Sets the scale; a value of 0 or less is logged and ignored.
    void SetScale(float scale);
    /// A screen point (pixels from the bottom left) in layout units from the top left.
    Vector2 ScreenToPanel(Vector2 screenPoint) const;

    /// Lays every element out now.
    void Layout();
    /// The topmost visible, pickable element at a point in layout units, or null.
    VisualElement* Pick(Vector2 panelPoint);
    /// Takes a press or a release of a pointer. A press on a pickable element makes the pointer this
    /// panel's until its release, which clicks the innermost element holding both ends and then its
    /// parents. `taken` tells whether a panel above already took the pointer, and is set when this one
    /// takes it.
    void HandlePointer(int pointerId, bool pressed, Vector2 screenPoint, bool& taken);
    /// Forgets a pointer's press without a click.
    void CancelPointer(int pointerId);
    /// One frame: layout, the scheduler, layout again for what it changed, then geometry events.
    void Update();

private:
    struct Press {
        int pointerId;
        std::weak_ptr<VisualElement> element;
    };

    std::shared_ptr<VisualElement> root_;
    float scale_ = 1.0f;
    std::vector<Press> presses_;
};

} // namespace engine::document
