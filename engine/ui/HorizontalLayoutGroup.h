#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children side by side, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    /// Space between neighbours, in units.
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }

    static void Declare(Declaration<HorizontalLayoutGroup>& d) {
        d.Inherit<LayoutGroup>();
        d.Field("spacing", &HorizontalLayoutGroup::spacing_);
    }

protected:
    void Arrange(const std::vector<RectTransform*>& children, Vector2 size) override;

private:
    float spacing_ = 0.0f;
};

} // namespace engine
