#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

/// Colours to and from the HTML-style texts of rich text and data files.
class ColorUtility {
public:
    /// Reads "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name (red, cyan, blue, darkblue, lightblue,
    /// purple, yellow, lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive,
    /// navy, teal, aqua, magenta), ignoring case. On failure returns false and sets color to Clear.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    /// "RRGGBB" in upper-case hex, channels rounded as bytes.
    static std::string ToHtmlStringRGB(Color color);
    /// "RRGGBBAA" in upper-case hex, channels rounded as bytes.
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace engine
