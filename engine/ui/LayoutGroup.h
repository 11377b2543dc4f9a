#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class RectTransform;

/// Space kept free inside an element's edges, in units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static void Declare(Declaration<RectOffset>& d) {
        d.Field("left", &RectOffset::left);
        d.Field("right", &RectOffset::right);
        d.Field("top", &RectOffset::top);
        d.Field("bottom", &RectOffset::bottom);
    }
};

/// Places the active children of its object in sibling order, from the upper left, after LateUpdate
/// of every frame. Children are anchored to the group's upper-left corner; their sizes are their own
/// (grids set them to the cell size).
class LayoutGroup : public Behaviour {
public:
    /// Space inside the group's edges.
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset padding) { padding_ = padding; }

    static void Declare(Declaration<LayoutGroup>& d) { d.Field("padding", &LayoutGroup::padding_); }

    /// Places the children now.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Puts a child's upper-left corner at (x, y) units from the group's upper-left corner (y downwards).
    static void Place(RectTransform& child, float x, float y);
    /// Places the children in a row (axis 0) or a column (axis 1) with the spacing between them.
    void ArrangeInLine(const std::vector<RectTransform*>& children, int axis, float spacing) const;
    /// Places the children (active, with a rect transform, in sibling order); the group's size in units
    /// is given.
    virtual void Arrange(const std::vector<RectTransform*>& children, Vector2 size) = 0;

private:
    RectOffset padding_;
    // Reused every frame, so that a settled layout allocates nothing.
    std::vector<RectTransform*> children_;
};

} // namespace engine
