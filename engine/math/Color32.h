#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

/// A colour of byte channels 0..255.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    /// Each channel clamped to 0..1, times 255, rounded halves to even.
    explicit Color32(Color c);
    /// Each channel divided by 255.
    explicit constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// Equal when every channel is.
    constexpr bool operator==(const Color32&) const = default;
};

} // namespace engine
