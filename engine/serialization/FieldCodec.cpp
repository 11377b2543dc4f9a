/*
 * Turns JSON values into field values, one ReadValue overload per type. Each checks the JSON type
 * first, since the JSON library's get throws on a wrong type, and assigns out only once everything
 * has been read. Vectors, rotations, colours, rectangles and curve keys pass through one reader of
 * fixed-length number lists, which fills a local array. Failures are logged with the expected form
 * and the offending value, and reported as false.
 */
#include "engine/serialization/FieldCodec.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Returns false in every case, so that a caller can log and fail in one statement.
bool Fail(const Json& value, const char* expected, ReadContext& context) {
    context.Error(std::string("expected ") + expected + ", got " + value.dump());
    return false;
}

/// Reads a fixed-length list of numbers; whole numbers only when asked.
bool ReadNumbers(const Json& value, std::size_t count, bool whole, double* out, const char* expected,
                 ReadContext& context) {
    if (!value.is_array() || value.size() != count) {
        return Fail(value, expected, context);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Json& item = value[i];
        // The test looks at how the number is stored, not at its value: with whole set, 2 passes
        // and 2.0 is refused.
        if (!item.is_number() || (whole && !item.is_number_integer())) {
            return Fail(value, expected, context);
        }
        // A later bad item leaves the earlier ones written here, so callers pass a scratch array
        // and use it only on success.
        out[i] = item.get<double>();
    }
    return true;
}

} // namespace

bool ReadValue(const Json& value, bool& out, ReadContext& context) {
    if (!value.is_boolean()) {
        return Fail(value, "true or false", context);
    }
    out = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, int& out, ReadContext& context) {
    // Compared as long long before narrowing: 3000000000 is a whole number but exceeds 2147483647,
    // so it is refused instead of wrapped.
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
        value.get<long long>() > std::numeric_limits<int>::max()) {
        return Fail(value, "a whole number", context);
    }
    out = value.get<int>();
    return true;
}

bool ReadValue(const Json& value, float& out, ReadContext& context) {
    // Integers count as numbers here, so 2 reads as 2.0.
    if (!value.is_number()) {
        return Fail(value, "a number", context);
    }
    out = value.get<float>();
    return true;
}

bool ReadValue(const Json& value, double& out, ReadContext& context) {
    if (!value.is_number()) {
        return Fail(value, "a number", context);
    }
    out = value.get<double>();
    return true;
}

bool ReadValue(const Json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) {
        return Fail(value, "a text", context);
    }
    out = value.get<std::string>();
    return true;
}

bool ReadValue(const Json& value, Vector2& out, ReadContext& context) {
    double n[2];
    if (!ReadNumbers(value, 2, false, n, "[x, y]", context)) {
        return false;
    }
    out = Vector2(static_cast<float>(n[0]), static_cast<float>(n[1]));
    return true;
}

bool ReadValue(const Json& value, Vector3& out, ReadContext& context) {
    double n[3];
    if (!ReadNumbers(value, 3, false, n, "[x, y, z]", context)) {
        return false;
    }
    out = Vector3(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    return true;
}

bool ReadValue(const Json& value, Vector4& out, ReadContext& context) {
    double n[4];
    if (!ReadNumbers(value, 4, false, n, "[x, y, z, w]", context)) {
        return false;
    }
    out = Vector4(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                  static_cast<float>(n[3]));
    return true;
}

bool ReadValue(const Json& value, Vector2Int& out, ReadContext& context) {
    double n[2];
    if (!ReadNumbers(value, 2, true, n, "[x, y] of whole numbers", context)) {
        return false;
    }
    out = Vector2Int(static_cast<int>(n[0]), static_cast<int>(n[1]));
    return true;
}

bool ReadValue(const Json& value, Vector3Int& out, ReadContext& context) {
    double n[3];
    if (!ReadNumbers(value, 3, true, n, "[x, y, z] of whole numbers", context)) {
        return false;
    }
    out = Vector3Int(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]));
    return true;
}

bool ReadValue(const Json& value, Quaternion& out, ReadContext& context) {
    double n[4];
    const char* expected = "Euler angles [x, y, z] or a quaternion [x, y, z, w]";
    // The length alone chooses the form. Any other value falls through to the four-number read,
    // whose error message names both forms.
    if (value.is_array() && value.size() == 3) {
        if (!ReadNumbers(value, 3, false, n, expected, context)) {
            return false;
        }
        out = Quaternion::Euler(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
        return true;
    }
    if (!ReadNumbers(value, 4, false, n, expected, context)) {
        return false;
    }
    // The list need not have unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    out = Quaternion(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                     static_cast<float>(n[3]))
              .Normalized();
    return true;
}

bool ReadValue(const Json& value, Color& out, ReadContext& context) {
    // The last entry is the alpha that remains when only three numbers are read: [1, 0, 0] gives
    // (1, 0, 0, 1).
    double n[4] = {0.0, 0.0, 0.0, 1.0};
    const char* expected = "a colour [r, g, b] or [r, g, b, a]";
    // Anything but a list of three asks for four, so a wrong length or type fails inside
    // ReadNumbers.
    const std::size_t count = value.is_array() && value.size() == 3 ? 3 : 4;
    if (!ReadNumbers(value, count, false, n, expected, context)) {
        return false;
    }
    out = Color(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                static_cast<float>(n[3]));
    return true;
}

bool ReadValue(const Json& value, Bounds& out, ReadContext& context) {
    // Both keys must be known to exist before they are indexed below, because operator[] on a
    // const JSON object does not allow a missing key. The size test refuses additional keys.
    if (!value.is_object() || !value.contains("center") || !value.contains("size") || value.size() != 2) {
        return Fail(value, "{\"center\": [x, y, z], \"size\": [x, y, z]}", context);
    }
    // Read into locals, so a good center followed by a bad size leaves out untouched.
    Vector3 center;
    Vector3 size;
    if (!ReadValue(value["center"], center, context) || !ReadValue(value["size"], size, context)) {
        return false;
    }
    out = Bounds(center, size);
    return true;
}

bool ReadValue(const Json& value, Rect& out, ReadContext& context) {
    double n[4];
    if (!ReadNumbers(value, 4, false, n, "[x, y, width, height]", context)) {
        return false;
    }
    out = Rect(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
               static_cast<float>(n[3]));
    return true;
}

bool ReadValue(const Json& value, AnimationCurve& out, ReadContext& context) {
    const char* expected = "a list of keys [time, value] or [time, value, inTangent, outTangent]";
    if (!value.is_array()) {
        return Fail(value, expected, context);
    }
    std::vector<Keyframe> keys;
    for (const Json& key : value) {
        double n[4] = {0.0, 0.0, 0.0, 0.0};
        // With two numbers the tangents keep their zeros: [0.5, 1] becomes the key (0.5, 1, 0, 0).
        const std::size_t count = key.is_array() && key.size() == 2 ? 2 : 4;
        if (!ReadNumbers(key, count, false, n, expected, context)) {
            // One bad key rejects the whole curve, unlike the list reader in the header, which
            // leaves out a bad element and keeps the rest.
            return false;
        }
        keys.emplace_back(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                          static_cast<float>(n[3]));
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

bool ReadEnumNumber(const Json& value, std::type_index type, int& out, ReadContext& context) {
    // A number is not checked against the registered members, so it also works for an enum without
    // registered names; only the int range applies.
    if (value.is_number_integer()) {
        return ReadValue(value, out, context);
    }
    const EnumInfo* info = Enums::Find(type);
    // A name can be looked up only when the type is registered; otherwise the text falls to the
    // last error, which then asks for a number.
    if (value.is_string() && info != nullptr) {
        if (info->ValueOf(value.get<std::string>(), out)) {
            return true;
        }
        context.Error("'" + value.get<std::string>() + "' is not a member of " + info->name);
        return false;
    }
    return Fail(value, info != nullptr ? "a member name or number" : "an enum number", context);
}

} // namespace engine
