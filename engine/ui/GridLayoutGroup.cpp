/*
 * Sizes each child to the cell and places it by the row and column taken from its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 size) {
    const RectOffset padding = Padding();
    int columns = columnCount_;
    if (columns == 0) {
        // N columns need N - 1 gaps, so one spacing is added: width 320, cells 100 and spacing 10
        // give 330 / 110 = 3 columns.
        const float room = size.x - padding.left - padding.right + spacing_.x;
        const float step = cellSize_.x + spacing_.x;
        // The small term keeps rounding just below a whole number from losing a column.
        columns = step > 0.0f ? static_cast<int>(std::floor(room / step + 1e-4f)) : 1;
        columns = columns < 1 ? 1 : columns;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        children[i]->SetSizeDelta(cellSize_);
        Place(*children[i], padding.left + column * (cellSize_.x + spacing_.x),
              padding.top + row * (cellSize_.y + spacing_.y));
    }
}

} // namespace engine
