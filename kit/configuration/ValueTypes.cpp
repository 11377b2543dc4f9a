/*
 * Converts colours between HTML-style text, bytes and floats. Parsing takes either a listed colour
 * name or a # with hex digits, and it assigns the output only once the whole text is accepted, so
 * a failed parse leaves the caller's colour untouched. Bytes and floats are scaled by 255, and
 * floats outside 0 to 1 are clamped on the way to bytes.
 */
#include "kit/configuration/ValueTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace Tarvik::Sdk::Configuration {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// The size is written out, so a row added without raising it will not compile. Some names share a
// colour, such as cyan and aqua, and lime is the full green while green is 128.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first so that std::equal cannot run past the end of b. The casts
    // matter because std::tolower is undefined for negative char values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

uint8_t ToByte(float component) {
    // Clamping keeps the product within a byte. Under the default rounding mode 0.5 gives 127.5,
    // which goes to the even 128.
    return static_cast<uint8_t>(std::nearbyint(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color32& color) {
    if (text.empty()) {
        return false;
    }
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(named.name, text)) {
                color = named.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view digits = text.substr(1);
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) {
        return false;
    }
    const size_t width = count <= 4 ? 1 : 2;
    // Alpha starts at 255, so the forms with 3 or 6 digits, which carry no alpha, come out opaque.
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i * width < count; ++i) {
        int value = 0;
        for (size_t d = 0; d < width; ++d) {
            const int digit = HexDigit(digits[i * width + d]);
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        // A single digit stands for itself doubled: in "#F80" the 8 becomes 8 * 17 = 136, the same
        // as 88 in hex.
        channels[i] = static_cast<uint8_t>(width == 1 ? value * 17 : value);
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The result has no leading #, which TryParseHtmlString needs in order to read it back.
std::string ColorUtility::ToHtmlStringRGBA(Color32 color) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t channel : {color.r, color.g, color.b, color.a}) {
        // The high half comes first: 165 gives A for 10, then 5.
        text += kHex[channel >> 4];
        text += kHex[channel & 15];
    }
    return text;
}

Color32 ColorUtility::ToColor32(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ColorUtility::ToColor(Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

} // namespace Tarvik::Sdk::Configuration
