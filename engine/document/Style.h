#pragma once

#include "engine/math/Color.h"

namespace engine::document {

/// A size: automatic, in layout units, or in percent of the parent's content box.
struct Length {
    enum class Unit { Auto, Pixel, Percent };
    float value = 0.0f;
    Unit unit = Unit::Auto;

    /// Sized by the layout (stretched across, fitted to the content along the column).
    static constexpr Length Auto() { return {0.0f, Unit::Auto}; }
    /// A fixed size in layout units.
    static constexpr Length Pixels(float value) { return {value, Unit::Pixel}; }
    /// A share of the parent's content box, 0 to 100.
    static constexpr Length Percent(float value) { return {value, Unit::Percent}; }

    friend constexpr bool operator==(const Length& a, const Length& b) {
        return a.unit == b.unit && a.value == b.value;
    }
};

/// Which way children are stacked: from the top down, or from the bottom up.
enum class FlexDirection { Column, ColumnReverse };

/// Whether an element is drawn. A hidden element (and everything below it) keeps its place in the
/// layout but is neither drawn nor picked.
enum class Visibility { Visible, Hidden };

/// The style of one element. Lengths are in layout units (screen pixels divided by the document's
/// scale).
struct Style {
    Length width;
    Length height;
    float marginTop = 0.0f;
    float marginRight = 0.0f;
    float marginBottom = 0.0f;
    float marginLeft = 0.0f;
    float paddingTop = 0.0f;
    float paddingRight = 0.0f;
    float paddingBottom = 0.0f;
    float paddingLeft = 0.0f;
    FlexDirection flexDirection = FlexDirection::Column;
    /// Share of the parent's free height this element takes on top of its own (0: none).
    float flexGrow = 0.0f;
    Color backgroundColor = Color::Clear();
    Visibility visibility = Visibility::Visible;
    /// Text size, which is also the height of one line of a text element.
    float fontSize = 14.0f;
};

} // namespace engine::document
