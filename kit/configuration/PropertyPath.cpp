/*
 * Builds property paths from text or from ready-made steps, and writes them out as text. TryParse
 * cuts the text at dots, takes what precedes the first bracket of a segment as a member step, and
 * turns the brackets after it into index steps. One bad segment rejects the whole text. Parsing
 * never makes key steps, though ToString prints them, so a printed path cannot always be parsed
 * again.
 */
#include "kit/configuration/PropertyPath.h"

#include <charconv>

namespace Tarvik::Sdk::Configuration {

PropertyPathPart PropertyPathPart::Member(std::string name) {
    PropertyPathPart part;
    part.PartKind = Kind::Member;
    part.Name = std::move(name);
    return part;
}

PropertyPathPart PropertyPathPart::ArrayIndex(int index) {
    PropertyPathPart part;
    part.PartKind = Kind::Index;
    part.Index = index;
    return part;
}

PropertyPathPart PropertyPathPart::Key(Json key) {
    PropertyPathPart part;
    part.PartKind = Kind::Key;
    part.KeyValue = std::move(key);
    return part;
}

PropertyPath::PropertyPath(std::vector<PropertyPathPart> parts) : parts_(std::move(parts)) {}

std::optional<PropertyPath> PropertyPath::TryParse(std::string_view text) {
    std::vector<PropertyPathPart> parts;
    if (text.empty()) {
        return PropertyPath();
    }
    size_t start = 0;
    while (true) {
        // For "Ads[0].AdUnitId" the dot is at 6, so the first segment "Ads[0]" gives the member
        // Ads and the index 0; the next round starts at 7 and takes the rest.
        const size_t dot = text.find('.', start);
        std::string_view segment =
            text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        const size_t bracket = segment.find('[');
        const std::string_view name = segment.substr(0, bracket);
        // Catches a leading, trailing or doubled dot, and a segment that starts with a bracket,
        // such as "[0]".
        if (name.empty()) {
            return std::nullopt;
        }
        parts.push_back(PropertyPathPart::Member(std::string(name)));
        segment.remove_prefix(bracket == std::string_view::npos ? segment.size() : bracket);
        while (!segment.empty()) {
            const size_t close = segment.find(']');
            int index = 0;
            // Refuses text after a bracket as in "a[0]x", an unclosed bracket, and the empty "[]",
            // where the closing bracket is at 1.
            if (segment[0] != '[' || close == std::string_view::npos || close == 1) {
                return std::nullopt;
            }
            const auto [end, error] = std::from_chars(segment.data() + 1, segment.data() + close, index);
            // The number must fill the brackets: "[1x]" stops short of the end, "[-1]" parses but
            // is negative, and a value too big for int sets the error.
            if (error != std::errc() || end != segment.data() + close || index < 0) {
                return std::nullopt;
            }
            parts.push_back(PropertyPathPart::ArrayIndex(index));
            segment.remove_prefix(close + 1);
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return PropertyPath(std::move(parts));
}

std::string PropertyPath::ToString() const {
    std::string text;
    for (const PropertyPathPart& part : parts_) {
        switch (part.PartKind) {
        case PropertyPathPart::Kind::Member:
            text += (text.empty() ? "" : ".") + part.Name;
            break;
        case PropertyPathPart::Kind::Index:
            text += "[" + std::to_string(part.Index) + "]";
            break;
        case PropertyPathPart::Kind::Key:
            text += "[" + part.KeyValue.dump() + "]";
            break;
        }
    }
    return text;
}

} // namespace Tarvik::Sdk::Configuration
