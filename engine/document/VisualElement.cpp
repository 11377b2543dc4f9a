/*
 * Keeps the element tree consistent and runs the events and scheduled functions of its elements.
 * Parents own their children through shared pointers, while a child points back with a plain
 * pointer, so the code that detaches a child also clears that pointer. Handlers and scheduled
 * functions may change the tree while they run, which is why the element holds itself during those
 * calls.
 */
#include "engine/document/VisualElement.h"

#include <algorithm>

namespace engine::document {

VisualElement::VisualElement(std::string name) : name_(std::move(name)) {}

bool VisualElement::IsVisibleInHierarchy() const {
    for (const VisualElement* e = this; e != nullptr; e = e->parent_) {
        if (e->style_.visibility == Visibility::Hidden) {
            return false;
        }
    }
    return true;
}

VisualElement* VisualElement::ElementAt(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<std::size_t>(index)].get() : nullptr;
}

void VisualElement::Insert(int index, std::shared_ptr<VisualElement> child) {
    if (child == nullptr || child.get() == this) {
        return;
    }
    if (child->parent_ != nullptr) {
        if (child->parent_ == this) {
            // Re-inserting a child here: the index counts the children without it.
            const auto at = std::find(children_.begin(), children_.end(), child);
            children_.erase(at);
        } else {
            // The old parent gives up its share here, but the `child` parameter still holds the
            // element, so it survives the move.
            child->parent_->Remove(*child);
        }
    }
    // Clamped only after the child has left its old place. Moving A to index 2 in A, B, C clamps
    // against B, C and gives B, C, A.
    index = std::clamp(index, 0, ChildCount());
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
}

void VisualElement::Remove(VisualElement& child) {
    const auto at =
        std::find_if(children_.begin(), children_.end(),
                     [&](const std::shared_ptr<VisualElement>& held) { return held.get() == &child; });
    if (at == children_.end()) {
        return;
    }
    // Cleared before the erase, which may drop the last owner and destroy the child.
    child.parent_ = nullptr;
    children_.erase(at);
}

void VisualElement::RemoveFromHierarchy() {
    if (parent_ != nullptr) {
        parent_->Remove(*this);
    }
}

void VisualElement::Clear() {
    for (const std::shared_ptr<VisualElement>& child : children_) {
        // Children held elsewhere outlive this call and must not keep pointing at this parent.
        child->parent_ = nullptr;
    }
    children_.clear();
}

VisualElement* VisualElement::FindNamed(std::string_view name, Filter filter) {
    // A matching name with the wrong type does not end the search; it goes on among the children.
    if (name_ == name && filter(*this)) {
        return this;
    }
    for (const std::shared_ptr<VisualElement>& child : children_) {
        if (VisualElement* found = child->FindNamed(name, filter)) {
            return found;
        }
    }
    return nullptr;
}

void VisualElement::ReportGeometry() {
    if (worldBound_ == reportedBound_) {
        return;
    }
    const Rect old = reportedBound_;
    // Stored before the handlers run, so a nested report with an unchanged bound raises nothing.
    reportedBound_ = worldBound_;
    // Held while the handlers run: a handler may take this element out of its document.
    const std::shared_ptr<VisualElement> keep = shared_from_this();
    geometryChanged_.Invoke(old, worldBound_);
}

ScheduledItem& VisualElement::Execute(std::function<void()> action) {
    // Items are allocated one by one, so the returned reference stays valid as the list grows,
    // until the finished item is dropped.
    scheduled_.push_back(std::make_unique<ScheduledItem>(std::move(action)));
    return *scheduled_.back();
}

void VisualElement::RunScheduled() {
    // Held while the items run: an item may take this element out of its document.
    const std::shared_ptr<VisualElement> keep = shared_from_this();
    // Items added during the pass lie beyond this count and first run in the next pass. Finished
    // ones are erased after the loop, so indices do not shift under it.
    const std::size_t count = scheduled_.size();
    for (std::size_t i = 0; i < count && i < scheduled_.size(); ++i) {
        scheduled_[i]->Run();
    }
    std::erase_if(scheduled_, [](const std::unique_ptr<ScheduledItem>& item) { return item->Done(); });
}

} // namespace engine::document
