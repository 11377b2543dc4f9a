/*
 * Reads and writes the engine value types as JSON. The object forms share one routine, which
 * matches keys to component pointers and hands each value to a number reader; that reader returns
 * a number, returns nothing for null, or throws. The readers for these forms fill a copy and
 * assign it at the end, so a throw halfway leaves the caller's value whole. Colours also take HTML
 * text, and are written only as text.
 */
#include "kit/configuration/CustomConverters.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "kit/configuration/ConfigReadError.h"

namespace Tarvik::Sdk::Configuration {

// The range is tested while the value is still a double, since 1e39 would no longer be a finite
// number after the cast. Values too small for a float, such as 1e-50, pass and become zero.
float NarrowToFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) {
        throw ConfigReadError("Number out of the range of a float: " + std::to_string(value));
    }
    return static_cast<float>(value);
}

namespace {

// Numbers may also come as text that reads as a number, as the JSON library's typed readers allow.
std::optional<float> ReadAsFloat(const Json& json) {
    // Nothing, unlike a throw, tells ReadComponents to keep the component and go on with the next
    // key.
    if (json.is_null()) {
        return std::nullopt;
    }
    if (json.is_number()) {
        return NarrowToFloat(json.get<double>());
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "1.5" reads as 1.5, while "1.5x" stops early and " 1"
        // fails at the space, so both reach the throw below.
        if (error == std::errc() && end == text.data() + text.size()) {
            return NarrowToFloat(value);
        }
    }
    throw ConfigReadError("Expected a number, got " + json.dump());
}

std::optional<int32_t> ReadAsInt32(const Json& json) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (json.is_null()) {
        return std::nullopt;
    }
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and one above the int64_t range would wrap if read as signed. A number out of range in its
    // branch falls through to the throw at the end.
    if (json.is_number_unsigned()) {
        if (json.get<uint64_t>() <= uint64_t(kMax)) {
            return static_cast<int32_t>(json.get<uint64_t>());
        }
    } else if (json.is_number_integer()) {
        if (json.get<int64_t>() >= kMin && json.get<int64_t>() <= kMax) {
            return static_cast<int32_t>(json.get<int64_t>());
        }
    } else if (json.is_number_float()) {
        // Rounding comes before the range test, so 2147483647.4 is accepted as 2147483647. In the
        // default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4. A NaN
        // fails both comparisons and throws.
        const double value = std::nearbyint(json.get<double>());
        if (value >= double(kMin) && value <= double(kMax)) {
            return static_cast<int32_t>(value);
        }
    } else if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Text must be a whole integer in range; "12" is taken, but "12.0" is refused although the
        // JSON number 12.0 is accepted.
        if (error == std::errc() && end == text.data() + text.size()) {
            return value;
        }
    }
    throw ConfigReadError("Expected a 32-bit integer, got " + json.dump());
}

std::optional<uint8_t> ReadAsByte(const Json& json) {
    const std::optional<int32_t> value = ReadAsInt32(json);
    if (!value) {
        return std::nullopt;
    }
    // Keeps the low eight bits instead of clamping: 300 becomes 44 and -1 becomes 255. Beyond 32
    // bits ReadAsInt32 has already thrown.
    return static_cast<uint8_t>(static_cast<uint32_t>(*value) & 0xFFu);
}

// Sets each component whose key the object names (case-sensitive); null leaves a component, other keys
// are passed over with all they hold.
template <typename V>
void ReadComponents(const Json& json, std::initializer_list<std::pair<const char*, V*>> components,
                    std::optional<V> (*read)(const Json&)) {
    if (!json.is_object()) {
        throw ConfigReadError("Expected an object, got " + json.dump());
    }
    for (const auto& [key, value] : json.items()) {
        for (const auto& [name, component] : components) {
            if (key == name) {
                // A throw from read leaves the components set so far changed, which is why callers
                // pass pointers into a copy.
                if (const std::optional<V> number = read(value)) {
                    *component = *number;
                }
                break;
            }
        }
    }
}

} // namespace

void ReadJson(const Json& json, Vector2& value) {
    // With {"x": 1, "y": "a"} the x is set in the copy before y throws, and the caller's value
    // keeps both old components.
    Vector2 v = value;
    ReadComponents<float>(json, {{"x", &v.x}, {"y", &v.y}}, ReadAsFloat);
    value = v;
}

void ReadJson(const Json& json, Vector3& value) {
    Vector3 v = value;
    ReadComponents<float>(json, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, ReadAsFloat);
    value = v;
}

void ReadJson(const Json& json, Vector4& value) {
    Vector4 v = value;
    ReadComponents<float>(json, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}, ReadAsFloat);
    value = v;
}

void ReadJson(const Json& json, Vector2Int& value) {
    Vector2Int v = value;
    ReadComponents<int32_t>(json, {{"x", &v.x}, {"y", &v.y}}, ReadAsInt32);
    value = v;
}

void ReadJson(const Json& json, Vector3Int& value) {
    Vector3Int v = value;
    ReadComponents<int32_t>(json, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, ReadAsInt32);
    value = v;
}

void ReadJson(const Json& json, Rect& value) {
    Rect v = value;
    // The keys are the short "w" and "h"; "width" would be passed over as an unknown key.
    ReadComponents<float>(json, {{"x", &v.x}, {"y", &v.y}, {"w", &v.width}, {"h", &v.height}}, ReadAsFloat);
    value = v;
}

void ReadJson(const Json& json, RectInt& value) {
    RectInt v = value;
    ReadComponents<int32_t>(json, {{"x", &v.x}, {"y", &v.y}, {"w", &v.width}, {"h", &v.height}}, ReadAsInt32);
    value = v;
}

void ReadJson(const Json& json, RectOffset& value) {
    RectOffset v = value;
    ReadComponents<int32_t>(
        json, {{"top", &v.top}, {"bottom", &v.bottom}, {"right", &v.right}, {"left", &v.left}}, ReadAsInt32);
    value = v;
}

void ReadJson(const Json& json, Color& value) {
    if (json.is_string()) {
        // Parsing into a separate colour keeps a rejected text from touching the value.
        Color parsed;
        if (ColorUtility::TryParseHtmlString(json.get_ref<const std::string&>(), parsed)) {
            value = parsed;
        }
        return;
    }
    // Returning instead of throwing matters in lists: the vector reader drops an item that throws,
    // so a number among colours stays as a default element, while one among vectors is left out.
    if (!json.is_object()) {
        return;
    }
    Color v = value;
    ReadComponents<float>(json, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}}, ReadAsFloat);
    value = v;
}

void ReadJson(const Json& json, Color32& value) {
    if (json.is_string()) {
        Color parsed;
        if (ColorUtility::TryParseHtmlString(json.get_ref<const std::string&>(), parsed)) {
            // The text is parsed as a float colour first, then converted to bytes.
            value = Color32(parsed);
        }
        return;
    }
    if (!json.is_object()) {
        return;
    }
    Color32 v = value;
    ReadComponents<uint8_t>(json, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}}, ReadAsByte);
    value = v;
}

void ReadJson(const Json& json, std::optional<AssetReference>& value) {
    // Null is not a string, so it leaves an existing reference in place instead of clearing it.
    if (json.is_string()) {
        value = AssetReference{json.get<std::string>()};
    }
}

Json WriteJson(const Vector2& value) {
    // The library turns a list of pairs that each start with a string into an object, and the
    // ordered Json type keeps the keys in this order.
    return {{"x", value.x}, {"y", value.y}};
}

Json WriteJson(const Vector3& value) {
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}};
}

Json WriteJson(const Vector4& value) {
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
}

Json WriteJson(const Vector2Int& value) {
    return {{"x", value.x}, {"y", value.y}};
}

Json WriteJson(const Vector3Int& value) {
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}};
}

Json WriteJson(const Rect& value) {
    return {{"x", value.x}, {"y", value.y}, {"w", value.width}, {"h", value.height}};
}

Json WriteJson(const RectInt& value) {
    return {{"x", value.x}, {"y", value.y}, {"w", value.width}, {"h", value.height}};
}

Json WriteJson(const RectOffset& value) {
    return {{"top", value.top}, {"bottom", value.bottom}, {"right", value.right}, {"left", value.left}};
}

Json WriteJson(const Color& value) {
    return "#" + ColorUtility::ToHtmlStringRGBA(value);
}

Json WriteJson(const Color32& value) {
    // The cast selects the Color overload; without it the function would call itself without end.
    return WriteJson(static_cast<Color>(value));
}

Json WriteJson(const std::optional<AssetReference>& value) {
    // Both branches are made Json so that the conditional has one type.
    return value ? Json(value->AssetGuid) : Json(nullptr);
}

} // namespace Tarvik::Sdk::Configuration
