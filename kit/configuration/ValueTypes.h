#pragma once

// The small engine value types that configuration records may hold. They stand in for the engine's
// math types until those land; everything the configuration needs of them is in this one header.

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarvik::Sdk::Configuration {

/// Two-component float vector.
struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};

/// Three-component float vector.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

/// Four-component float vector.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};

/// Two-component integer vector.
struct Vector2Int {
    int32_t x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

/// Three-component integer vector.
struct Vector3Int {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const Vector3Int&) const = default;
};

/// Float rectangle: x, y is the corner with the smallest coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

/// Integer rectangle.
struct RectInt {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

/// Offsets of the four sides of a rectangle.
struct RectOffset {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

/// Float colour, components 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

/// Colour of four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

/// HTML colour text: parsing and formatting.
class ColorUtility {
public:
    /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (alpha full when not given) or a colour name
    /// (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
    /// black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta; any case).
    static bool TryParseHtmlString(std::string_view text, Color32& color);
    /// "RRGGBBAA" in uppercase hexadecimal, without "#".
    static std::string ToHtmlStringRGBA(Color32 color);
    /// The colour as bytes: each component clamped to 0..1, times 255, rounded half to even.
    static Color32 ToColor32(Color color);
    /// The bytes as a colour, each divided by 255.
    static Color ToColor(Color32 color);
};

} // namespace Tarvik::Sdk::Configuration
