/*
 * Stacks the children through the shared ArrangeInLine, ignoring the given size.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2) {
    ArrangeInLine(children, 1, spacing_);
}

} // namespace engine
