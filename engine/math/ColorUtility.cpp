/*
 * Turns text into colours and back by way of byte channels, so written colours are rounded to
 * steps of 1/255. Parsing goes by the first character: '#' leads to the hex digits, and other text
 * is looked up in a table of names. The parsing helpers only report success or failure, and
 * TryParseHtmlString decides what the caller receives. Written text has no '#', so one must be
 * added before it can be parsed again.
 */
#include "engine/math/ColorUtility.h"

#include <cstdint>

#include "engine/math/Color32.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// Names must be in lower case, because the comparison lowers only the caller's text.
constexpr NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Valid digits are 0 to 15, so a negative result can mark a character that is not hex.
    return -1;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Only ASCII letters are folded, independent of the locale.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i])
            return false;
    }
    return true;
}

// Channels of "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (without the '#'); alpha is 255 when absent.
bool ParseHex(std::string_view digits, Color32& color) {
    // Digits per channel: 1 for short forms, 2 for long ones, and 0 for a length that is refused,
    // such as 5.
    size_t width =
        digits.size() == 3 || digits.size() == 4 ? 1 : (digits.size() == 6 || digits.size() == 8 ? 2 : 0);
    if (width == 0)
        return false;
    uint8_t channels[4] = {0, 0, 0, 255};
    // With three channels given, the loop ends before channels[3], which keeps its opaque 255.
    for (size_t channel = 0; channel * width < digits.size(); ++channel) {
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            int digit = HexDigit(digits[channel * width + i]);
            if (digit < 0)
                return false;
            // The first digit weighs more: "A5" gives 10 * 16 + 5 = 165.
            value = value * 16 + digit;
        }
        // A single digit stands for itself repeated: "F" is 0xFF.
        channels[channel] = static_cast<uint8_t>(width == 1 ? value * 17 : value);
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void AppendHex(std::string& text, uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High four bits first, so 165 is written as "A5" and small values keep their leading zero.
    text += kDigits[value >> 4];
    text += kDigits[value & 15];
}

} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    Color32 parsed;
    bool ok = false;
    // The empty check must come before text[0]; empty text falls through to the names and matches
    // none.
    if (!text.empty() && text[0] == '#') {
        ok = ParseHex(text.substr(1), parsed);
    } else {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(text, named.name)) {
                parsed = named.color;
                ok = true;
                break;
            }
        }
    }
    color = ok ? static_cast<Color>(parsed) : Color::Clear();
    return ok;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
    Color32 c(color);
    std::string text;
    AppendHex(text, c.r);
    AppendHex(text, c.g);
    AppendHex(text, c.b);
    return text;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    std::string text = ToHtmlStringRGB(color);
    AppendHex(text, Color32(color).a);
    return text;
}

} // namespace engine
