/*
 * Lays out a tree of elements in stacked columns, finds the element under a point, and turns a
 * press and release into clicks. Automatic heights are summed from the leaves up, then rectangles
 * are placed from the root down and stored in the elements with SetLaidOut. Picking reads those
 * stored rectangles, so it answers for the last Layout and not for style changes made since.
 * Update runs the steps of a frame in order, while presses_ carries a pointer's press over to its
 * release.
 */
#include "engine/document/Panel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/document/TextElement.h"
#include "engine/platform/Screen.h"

namespace engine::document {

namespace {

// Turns a style length into layout units: 50 percent of an available 300 gives 150, and an
// automatic length gives the fallback the caller worked out.
float Resolve(const Length& length, float available, float automatic) {
    switch (length.unit) {
    case Length::Unit::Pixel:
        return length.value;
    case Length::Unit::Percent:
        return available * length.value / 100.0f;
    case Length::Unit::Auto:
        break;
    }
    return automatic;
}

// The height an element asks for when its height is automatic: its padding and its content (the
// children's outer heights, or the lines of its text).
float ContentHeight(const VisualElement& element) {
    const Style& style = element.GetStyle();
    float content = 0.0f;
    if (const auto* text = dynamic_cast<const TextElement*>(&element)) {
        const int lines = 1 + static_cast<int>(std::count(text->Text().begin(), text->Text().end(), '\n'));
        // Lines are counted by their breaks, so "a\nb" has one break and two lines, 28 units high
        // at font size 14. An empty text takes no height.
        content = text->Text().empty() ? 0.0f : style.fontSize * static_cast<float>(lines);
    }
    float children = 0.0f;
    for (const auto& child : element.Children()) {
        const Style& childStyle = child->GetStyle();
        // Only a pixel height is final here. A percent height needs the parent's height, which is
        // not known yet, so such a child counts with its content height.
        const float height =
            childStyle.height.unit == Length::Unit::Pixel ? childStyle.height.value : ContentHeight(*child);
        children += childStyle.marginTop + height + childStyle.marginBottom;
    }
    // Text and children share the same space, so the larger of the two counts and not their sum.
    return style.paddingTop + std::max(content, children) + style.paddingBottom;
}

// Places the children of an element whose world bound is set, then their children.
void LayoutChildren(VisualElement& element) {
    const Style& style = element.GetStyle();
    const Rect box = element.WorldBound();
    // Children live inside the padding. Padding wider than the box gives a content size of 0,
    // never a negative one.
    const Rect content(box.x + style.paddingLeft, box.y + style.paddingTop,
                       std::max(0.0f, box.width - style.paddingLeft - style.paddingRight),
                       std::max(0.0f, box.height - style.paddingTop - style.paddingBottom));
    const auto& children = element.Children();
    std::vector<float> heights(children.size(), 0.0f);
    float used = 0.0f;
    float grow = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Style& s = children[i]->GetStyle();
        // First pass: the height each child wants, before free space is shared out.
        heights[i] = std::max(0.0f, Resolve(s.height, content.height, ContentHeight(*children[i])));
        used += s.marginTop + heights[i] + s.marginBottom;
        grow += std::max(0.0f, s.flexGrow);
    }
    const float free = content.height - used;
    // Free space is split by share of the total grow. With 60 units free and grows of 1 and 3, the
    // children gain 15 and 45. When the children overflow the box nothing is shrunk, and the zero
    // check also keeps the division below valid.
    if (free > 0.0f && grow > 0.0f) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            heights[i] += free * std::max(0.0f, children[i]->GetStyle().flexGrow) / grow;
        }
    }
    const bool reverse = style.flexDirection == FlexDirection::ColumnReverse;
    // In reverse, y starts at the bottom edge and moves up. In a content box from 0 to 100,
    // children 20 and 30 high without margins land at y 80 and 50.
    float y = reverse ? content.YMax() : content.y;
    std::vector<Rect> placed(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Style& s = children[i]->GetStyle();
        const float width =
            std::max(0.0f, Resolve(s.width, content.width, content.width - s.marginLeft - s.marginRight));
        const float x = content.x + s.marginLeft;
        if (reverse) {
            y -= s.marginBottom + heights[i];
            placed[i] = Rect(x, y, width, heights[i]);
            y -= s.marginTop;
        } else {
            y += s.marginTop;
            placed[i] = Rect(x, y, width, heights[i]);
            y += heights[i] + s.marginBottom;
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        VisualElement& child = *children[i];
        // The second rectangle is relative to the parent's outer corner, so it still includes the
        // parent's padding. It must be set before the recursion, which reads the child's world
        // bound.
        child.SetLaidOut(placed[i],
                         Rect(placed[i].x - box.x, placed[i].y - box.y, placed[i].width, placed[i].height));
        LayoutChildren(child);
    }
}

// Children are asked before the element itself, last child first, so where siblings overlap the
// later one wins. A child is asked even when the point lies outside its parent, since it may stick
// out of it. A hidden element ends the search for its whole subtree.
VisualElement* PickBelow(VisualElement& element, Vector2 point) {
    if (element.GetStyle().visibility == Visibility::Hidden) {
        return nullptr;
    }
    const auto& children = element.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (VisualElement* found = PickBelow(**it, point)) {
            return found;
        }
    }
    return element.GetPickingMode() == PickingMode::Position && element.WorldBound().Contains(point)
               ? &element
               : nullptr;
}

void RunScheduledBelow(VisualElement& element) {
    element.RunScheduled();
    // By index and holding each child: a scheduled function may change the tree.
    for (std::size_t i = 0; i < element.Children().size(); ++i) {
        const std::shared_ptr<VisualElement> child = element.Children()[i];
        RunScheduledBelow(*child);
    }
}

// Reports the parent before its children. Like the scheduler pass, it walks by index and holds the
// child, because a handler may change the tree.
void RaiseGeometryBelow(VisualElement& element) {
    element.ReportGeometry();
    for (std::size_t i = 0; i < element.Children().size(); ++i) {
        const std::shared_ptr<VisualElement> child = element.Children()[i];
        RaiseGeometryBelow(*child);
    }
}

// An element counts as inside itself, which lets a press and release on the same element click
// that element.
bool IsInside(const VisualElement* element, const VisualElement* ancestor) {
    for (; element != nullptr; element = element->Parent()) {
        if (element == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

// The root has to be owned by a shared_ptr, because running its schedule and reporting its
// geometry call shared_from_this.
Panel::Panel() : root_(std::make_shared<VisualElement>("root")) {}

void Panel::SetScale(float scale) {
    // Written as a negated test so that NaN is refused too. The scale is a divisor in the layout
    // and in ScreenToPanel.
    if (!(scale > 0.0f)) {
        Log::Format(LogLevel::Warning, "Document scale {} ignored, it must be above 0", scale);
        return;
    }
    scale_ = scale;
}

Vector2 Panel::ScreenToPanel(Vector2 screenPoint) const {
    // Flips y before scaling: on a screen 1080 high at scale 2, the point (200, 1000) becomes
    // (100, 40).
    return Vector2(screenPoint.x / scale_, (static_cast<float>(Screen::Height()) - screenPoint.y) / scale_);
}

void Panel::Layout() {
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::Width()) / scale_,
                      static_cast<float>(Screen::Height()) / scale_);
    // The root's rectangle is set directly, so its own width, height and margins have no effect,
    // while its padding does.
    root_->SetLaidOut(screen, screen);
    LayoutChildren(*root_);
}

VisualElement* Panel::Pick(Vector2 panelPoint) {
    return PickBelow(*root_, panelPoint);
}

void Panel::HandlePointer(int pointerId, bool pressed, Vector2 screenPoint, bool& taken) {
    // A pointer already taken picks nothing here, so it can neither start a press nor complete a
    // click.
    VisualElement* picked = taken ? nullptr : Pick(ScreenToPanel(screenPoint));
    if (pressed) {
        // A new press replaces an older one of the same pointer, so there is at most one press per
        // pointer id.
        std::erase_if(presses_, [&](const Press& press) { return press.pointerId == pointerId; });
        if (picked != nullptr) {
            // The press holds its element weakly, so an element dropped between press and release
            // is not kept alive.
            presses_.push_back(Press{pointerId, picked->weak_from_this()});
            taken = true;
        }
        return;
    }
    const auto at = std::find_if(presses_.begin(), presses_.end(),
                                 [&](const Press& press) { return press.pointerId == pointerId; });
    if (at == presses_.end()) {
        return;
    }
    // Locked before the erase, which invalidates the iterator.
    const std::shared_ptr<VisualElement> pressedOn = at->element.lock();
    presses_.erase(at);
    // The release belongs to this panel because the press did, even if it ends over nothing and
    // clicks nothing.
    taken = true;
    if (pressedOn == nullptr || picked == nullptr) {
        return;
    }
    // The click goes to the innermost element holding both the press and the release, then up.
    VisualElement* target = picked;
    // Climbs from the release until the press is inside too. Pressing one button and releasing on
    // its sibling clicks their shared parent, not either button.
    while (target != nullptr && !IsInside(pressedOn.get(), target)) {
        target = target->Parent();
    }
    std::vector<std::shared_ptr<VisualElement>> chain;
    for (VisualElement* e = target; e != nullptr; e = e->Parent()) {
        // The whole chain is collected and held before the first handler runs, so a handler that
        // removes elements neither destroys a later one nor cuts the climb short.
        chain.push_back(e->shared_from_this());
    }
    for (const auto& element : chain) {
        element->Clicked().Invoke();
    }
}

void Panel::CancelPointer(int pointerId) {
    // The later release then finds no press and leaves `taken` as it was.
    std::erase_if(presses_, [&](const Press& press) { return press.pointerId == pointerId; });
}

void Panel::Update() {
    // Scheduled functions get to read up-to-date rectangles, and the second layout applies what
    // they changed. Geometry is reported last, so handlers see the final bounds; what they change
    // themselves is laid out at the next Layout.
    Layout();
    RunScheduledBelow(*root_);
    Layout();
    RaiseGeometryBelow(*root_);
}

} // namespace engine::document
