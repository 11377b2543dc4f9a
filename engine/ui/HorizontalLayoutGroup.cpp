/*
 * Lines children up along the x axis, keeping their own sizes.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

void HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2) {
    ArrangeInLine(children, 0, spacing_);
}

} // namespace engine
