/*
 * Reads byte arrays from JSON, either decoded from Base64 text or copied from a packaged side
 * file. Both forms build the bytes in a local first, so out keeps its old content when reading
 * fails.
 */
#include "engine/assets/Bytes.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"

namespace engine {

namespace {

/// Side files of level data stay well below this; a larger one is a mistake, not content.
constexpr std::size_t kMaxSideFileBytes = 64u * 1024u * 1024u;

// Gives the six-bit value of a digit, or -1 for other characters, including line breaks and a '='
// left in the middle of the text.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    // Padding carries no data and is dropped whatever its length; empty text then decodes to no
    // bytes.
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    // Each digit carries six bits; one digit left over cannot make a byte.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // Exact for the lengths let through: 2 digits give 1 byte, 3 give 2 and 4 give 3.
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int digit = Base64Digit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // Old bits run off the top of the unsigned value, which does no harm because at most the
        // low 12 are still needed.
        bits = (bits << 6) | static_cast<std::uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Takes the oldest eight waiting bits. For "TQ==" the digits 19 and 16 make 1232 with
            // count 12; count drops to 4, and 1232 >> 4 is 77, the byte 'M'. The four bits left at
            // the end are ignored.
            bytes.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFFu));
        }
    }
    return bytes;
}

bool ReadValue(const Json& value, std::vector<std::uint8_t>& out, ReadContext& context) {
    if (value.is_string()) {
        std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(value.get<std::string>());
        if (!bytes) {
            context.Error("the text is not Base64");
            return false;
        }
        out = std::move(*bytes);
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.contains("file") && value["file"].is_string()) {
        const std::string file = value["file"].get<std::string>();
        std::optional<std::string> bytes = ReadAssetBytes(file, kMaxSideFileBytes);
        if (!bytes) {
            context.Error("side file '" + file + "' could not be read");
            return false;
        }
        out.assign(bytes->begin(), bytes->end());
        return true;
    }
    context.Error("expected Base64 text or {\"file\": path}, got " + value.dump());
    return false;
}

} // namespace engine
