#pragma once

// The engine value types that configuration records may hold, plus the two the engine's math lacks.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace Tarvik::Sdk::Configuration {

using engine::Color;
using engine::Color32;
using engine::ColorUtility;
using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;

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

} // namespace Tarvik::Sdk::Configuration
