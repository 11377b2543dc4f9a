#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/document/ScheduledItem.h"
#include "engine/document/Style.h"
#include "engine/math/Rect.h"

namespace engine::document {

/// Whether the pointer can pick an element. Ignored elements are passed through; their children can
/// still be picked.
enum class PickingMode { Position, Ignore };

/// An element of a document page: a box with a style, children in order, and a name to be found by.
/// Elements are shared: a parent holds its children, and code may hold any element it keeps using.
/// Layout rectangles are in layout units with the origin at the top left of the document.
class VisualElement : public std::enable_shared_from_this<VisualElement> {
public:
    explicit VisualElement(std::string name = "");
    virtual ~VisualElement() = default;
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    /// The name elements are looked up by.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The style, changed in place; the next layout pass applies it.
    Style& GetStyle() { return style_; }
    const Style& GetStyle() const { return style_; }
    /// Whether the pointer picks this element (Position by default).
    PickingMode GetPickingMode() const { return pickingMode_; }
    void SetPickingMode(PickingMode mode) { pickingMode_ = mode; }
    /// Visible in the style, and every parent too.
    bool IsVisibleInHierarchy() const;

    /// The parent, or null.
    VisualElement* Parent() const { return parent_; }
    /// The children in order.
    const std::vector<std::shared_ptr<VisualElement>>& Children() const { return children_; }
    /// Number of children.
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// The child at an index, or null.
    VisualElement* ElementAt(int index) const;
    /// Appends a child (taking it from its old parent); returns it.
    template <typename T>
    T* Add(std::shared_ptr<T> child) {
        T* raw = child.get();
        Insert(ChildCount(), std::move(child));
        return raw;
    }
    /// Inserts a child at an index (clamped), taking it from its old parent.
    void Insert(int index, std::shared_ptr<VisualElement> child);
    /// Takes a child out; a non-child is ignored.
    void Remove(VisualElement& child);
    /// Takes this element out of its parent.
    void RemoveFromHierarchy();
    /// Takes every child out.
    void Clear();

    /// This element or the first element below it (depth first) with the name and type, or null.
    template <typename T = VisualElement>
    T* Q(std::string_view name) {
        if constexpr (std::is_same_v<T, VisualElement>) {
            return FindNamed(name, [](VisualElement&) { return true; });
        } else {
            return static_cast<T*>(
                FindNamed(name, [](VisualElement& e) { return dynamic_cast<T*>(&e) != nullptr; }));
        }
    }

    /// The rectangle relative to the parent's top left, as the last layout pass placed it.
    Rect Layout() const { return layout_; }
    /// The rectangle in the document, as the last layout pass placed it.
    Rect WorldBound() const { return worldBound_; }
    /// The laid-out width.
    float ResolvedWidth() const { return layout_.width; }
    /// The laid-out height.
    float ResolvedHeight() const { return layout_.height; }

    /// Raised after a layout pass moved or resized the element, with the old and the new world bound.
    Event<Rect, Rect>& GeometryChanged() { return geometryChanged_; }
    /// Raised when the element, or an element below it, is clicked.
    Event<>& Clicked() { return clicked_; }

    /// Runs a function at every scheduler pass (see ScheduledItem::Until to stop it).
    ScheduledItem& Execute(std::function<void()> action);
    /// Runs the scheduled functions once, dropping finished ones (the document does this every frame).
    void RunScheduled();

    /// Sets the rectangles a layout pass placed the element at (the panel's layout does this).
    void SetLaidOut(Rect worldBound, Rect layout) {
        worldBound_ = worldBound;
        layout_ = layout;
    }
    /// Raises GeometryChanged when the world bound differs from the last one reported.
    void ReportGeometry();

private:
    using Filter = bool (*)(VisualElement&);
    VisualElement* FindNamed(std::string_view name, Filter filter);

    std::string name_;
    Style style_;
    PickingMode pickingMode_ = PickingMode::Position;
    VisualElement* parent_ = nullptr;
    std::vector<std::shared_ptr<VisualElement>> children_;
    Rect layout_;
    Rect worldBound_;
    Rect reportedBound_;
    Event<Rect, Rect> geometryChanged_;
    Event<> clicked_;
    std::vector<std::unique_ptr<ScheduledItem>> scheduled_;
};

} // namespace engine::document
