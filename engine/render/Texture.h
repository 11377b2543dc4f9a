#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An image a material samples: its name, size and, once decoded, its RGBA8 pixels (top row first).
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
