#pragma once

// The JSON forms of the engine value types in configuration records. Each read starts from the value the
// member holds and changes only what the JSON gives; a component that is not a number fails the read
// (ConfigReadError) and the member is left as it was.

#include <optional>

#include "kit/configuration/AssetReference.h"
#include "kit/configuration/Json.h"
#include "kit/configuration/ValueTypes.h"

namespace Tarvik::Sdk::Configuration {

/// The number as a 32-bit float; throws ConfigReadError for one that is not finite or lies beyond the
/// float's range, which would otherwise read as infinity.
float NarrowToFloat(double value);

/// Reads {"x", "y"}.
void ReadJson(const Json& json, Vector2& value);
/// Reads {"x", "y", "z"}.
void ReadJson(const Json& json, Vector3& value);
/// Reads {"x", "y", "z", "w"}.
void ReadJson(const Json& json, Vector4& value);
/// Reads {"x", "y"} as integers.
void ReadJson(const Json& json, Vector2Int& value);
/// Reads {"x", "y", "z"} as integers.
void ReadJson(const Json& json, Vector3Int& value);
/// Reads {"x", "y", "w", "h"}.
void ReadJson(const Json& json, Rect& value);
/// Reads {"x", "y", "w", "h"} as integers.
void ReadJson(const Json& json, RectInt& value);
/// Reads {"top", "bottom", "right", "left"} in any order.
void ReadJson(const Json& json, RectOffset& value);
/// Reads {"r", "g", "b", "a"} or HTML colour text; text the parser rejects and other kinds leave the value.
void ReadJson(const Json& json, Color& value);
/// Reads {"r", "g", "b", "a"} as bytes (low eight bits of the integer) or HTML colour text.
void ReadJson(const Json& json, Color32& value);
/// Reads a GUID string into a new reference; any other kind leaves the value (none stays none).
void ReadJson(const Json& json, std::optional<AssetReference>& value);

/// Writes {"x", "y"}.
Json WriteJson(const Vector2& value);
/// Writes {"x", "y", "z"}.
Json WriteJson(const Vector3& value);
/// Writes {"x", "y", "z", "w"}.
Json WriteJson(const Vector4& value);
/// Writes {"x", "y"} as integers.
Json WriteJson(const Vector2Int& value);
/// Writes {"x", "y", "z"} as integers.
Json WriteJson(const Vector3Int& value);
/// Writes {"x", "y", "w", "h"}.
Json WriteJson(const Rect& value);
/// Writes {"x", "y", "w", "h"} as integers.
Json WriteJson(const RectInt& value);
/// Writes {"top", "bottom", "right", "left"} in that order.
Json WriteJson(const RectOffset& value);
/// Writes "#RRGGBBAA", each channel clamped to 0..1.
Json WriteJson(const Color& value);
/// Writes "#RRGGBBAA".
Json WriteJson(const Color32& value);
/// Writes the GUID string, or null for none.
Json WriteJson(const std::optional<AssetReference>& value);

} // namespace Tarvik::Sdk::Configuration
