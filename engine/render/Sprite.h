#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

/// A picture drawn flat: its name and its size in world units.
struct Sprite {
    std::string name;
    Vector2 size{1.0f, 1.0f};
};

} // namespace engine
