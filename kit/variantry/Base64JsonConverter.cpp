/*
 * Turns an optional JSON value into a JSON string of Base64 text, taking the bytes in groups of
 * three and padding the last group.
 */
#include "kit/variantry/Base64JsonConverter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Tarvik::Sdk::Variantry {

Configuration::Json Base64JsonConverter::Write(const std::optional<Configuration::Json>& value) {
    return value ? Configuration::Json(Encode(value->dump())) : Configuration::Json(nullptr);
}

Configuration::Json Base64JsonConverter::Read(const Configuration::Json&) {
    throw std::logic_error("This converter does not support reading.");
}

std::string Base64JsonConverter::Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) {
            // Without the unsigned cast a byte above 127 could sign-extend and overwrite the bytes
            // already in the group.
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (size_t k = 0; k < 4; ++k) {
            // A group of count bytes fills count + 1 characters: "M" gives 19 and 16, so "TQ==".
            text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

} // namespace Tarvik::Sdk::Variantry
