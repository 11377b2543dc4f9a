#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in cells of one size, filling rows left to right, rows top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    /// Size of every cell, in units (100 x 100 by default).
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    /// Space between cells, in units.
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    /// Cells per row; 0 (the default) fits as many as the group's width allows (at least one).
    int ColumnCount() const { return columnCount_; }
    void SetColumnCount(int count) { columnCount_ = count < 0 ? 0 : count; }

    static void Declare(Declaration<GridLayoutGroup>& d) {
        d.Inherit<LayoutGroup>();
        d.Field("cellSize", &GridLayoutGroup::cellSize_);
        d.Field("spacing", &GridLayoutGroup::spacing_);
        d.Field("columnCount", &GridLayoutGroup::columnCount_);
    }

protected:
    void Arrange(const std::vector<RectTransform*>& children, Vector2 size) override;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_ = Vector2::Zero();
    int columnCount_ = 0;
};

} // namespace engine
