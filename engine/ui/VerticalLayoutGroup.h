#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children one under another, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    /// Space between neighbours, in units.
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }

    static void Declare(Declaration<VerticalLayoutGroup>& d) {
        d.Inherit<LayoutGroup>();
        d.Field("spacing", &VerticalLayoutGroup::spacing_);
    }

protected:
    void Arrange(const std::vector<RectTransform*>& children, Vector2 size) override;

private:
    float spacing_ = 0.0f;
};

} // namespace engine
